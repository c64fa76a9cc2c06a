// Input: presses and releases show for exactly one frame, keyboard axes follow their keys smoothly,
// virtual axes and buttons, the pointer, and fingers.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Sets keys, buttons, axes, the pointer and touches between frames as a front end would, steps the
// engine, and reads back what a component would see. Presses and releases need a step before they
// show, so the tests alternate a change, frames() and a reading. Each frame lasts 1/60 of a
// second, which fixes the numbers expected of the smoothed axes. The log capture is declared
// before the engine, so it exists before the engine is built and until after it is gone. KeyReader
// takes its readings inside the frame instead.
struct InputFixture : ::testing::Test {
    log::Capture logged;
    Engine engine;
    static constexpr float kFrame = 1.0f / 60;
    InputFixture() { log::setEcho(false); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
};

// One control's three readings.
struct Reading {
    bool held, down, up;
    friend bool operator==(const Reading&, const Reading&) = default;
    // Lets a failed comparison print the three readings by name.
    friend std::ostream& operator<<(std::ostream& o, const Reading& r) {
        return o << "held " << r.held << " down " << r.down << " up " << r.up;
    }
};

// Reads the "e" key and the "Jump" button's down edges in Update and LateUpdate.
class KeyReader : public Component {
    ENG_COMPONENT(KeyReader, Component)
    std::vector<std::string> seen;
    bool pressDuringUpdate = false;
    void Update() override {
        // Reads before pressing, so this frame's Update cannot see the press; the LateUpdate
        // reading then shows whether the edge waits for the next frame.
        read("update");
        if (pressDuringUpdate) {
            Input::SetVirtualButton("Jump", true);
            pressDuringUpdate = false;
        }
    }
    void LateUpdate() override { read("late"); }
    void read(const char* when) {
        // Builds one entry per pass, such as "update down", "late jump", or "update -" when
        // neither edge shows.
        std::string s = Input::GetKeyDown("e") ? " down" : "";
        if (Input::GetButtonDown("Jump")) s += " jump";
        seen.push_back(when + (s.empty() ? std::string(" -") : s));
    }
};
ENG_REGISTER_COMPONENT(KeyReader, "InputTestKeyReader")
void KeyReader::reflect(ComponentBuilder<KeyReader>&) {}

}  // namespace

TEST_F(InputFixture, APressAndAReleaseShowForExactlyTheNextFrame) {
    struct Control {
        const char* what;
        std::function<void(bool)> set;
        std::function<Reading()> read;
    };
    // Each row pairs a way to set a control with a way to read it. The last one sets a key and
    // reads a button, so the edges have to come through the button's binding.
    const Control controls[] = {
        {"key", [](bool on) { Input::setKey("left shift", on); },
         [] { return Reading{Input::GetKey("left shift"), Input::GetKeyDown("left shift"), Input::GetKeyUp("left shift")}; }},
        {"mouse button", [](bool on) { Input::setMouseButton(1, on); },
         [] { return Reading{Input::GetMouseButton(1), Input::GetMouseButtonDown(1), Input::GetMouseButtonUp(1)}; }},
        {"virtual button", [](bool on) { Input::setButton("Slow Motion", on); },
         [] { return Reading{Input::GetButton("Slow Motion"), Input::GetButtonDown("Slow Motion"), Input::GetButtonUp("Slow Motion")}; }},
        {"button from its key", [](bool on) { Input::setKey("space", on); },
         [] { return Reading{Input::GetButton("Jump"), Input::GetButtonDown("Jump"), Input::GetButtonUp("Jump")}; }},
    };
    // The rows share one engine, so each must leave its control released.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        c.set(true);
        frames(1);
        EXPECT_EQ(c.read(), (Reading{true, true, false}));
        frames(1);
        EXPECT_EQ(c.read(), (Reading{true, false, false}));
        c.set(false);
        frames(1);
        EXPECT_EQ(c.read(), (Reading{false, false, true}));
        frames(1);
        EXPECT_EQ(c.read(), (Reading{false, false, false}));
        // Down and up between two frames: both edges show in the next one.
        c.set(true);
        // The control is no longer held when the frame begins, yet the press must not be lost.
        c.set(false);
        frames(1);
        EXPECT_EQ(c.read(), (Reading{false, true, true}));
    }
}

TEST_F(InputFixture, AnEdgeLastsTheWholeFrameAfterTheChangeEvenWhenTheChangeComesMidFrame) {
    auto* r = engine.createObject("reader")->AddComponent<KeyReader>();
    Input::setKey("e", true);  // between frames, as a front end does
    // The first frame gives the edge to both passes, the second to neither.
    frames(2);
    EXPECT_EQ(r->seen, (std::vector<std::string>{"update down", "late down", "update -", "late -"}));
    EXPECT_TRUE(Input::GetKey("E")) << "names ignore case";

    // An on-screen control pressing a virtual button during Update: the edge shows next frame.
    r->seen.clear();
    r->pressDuringUpdate = true;
    frames(2);
    EXPECT_EQ(r->seen, (std::vector<std::string>{"update -", "late -", "update jump", "late jump"}));
}

TEST_F(InputFixture, UnknownNamesAreRefusedAndLoggedOnce) {
    EXPECT_FALSE(Input::setKey("hyper", true));
    EXPECT_FALSE(Input::isKeyName("hyper"));
    EXPECT_TRUE(Input::isKeyName("page down"));
    EXPECT_FALSE(Input::GetKey("hyper"));
    // Asked twice on purpose: the count below must still be 1.
    EXPECT_FALSE(Input::GetKey("hyper"));
    EXPECT_EQ(logged.count("\"hyper\" is not a key name"), 1u);
    // An unknown axis reads 0 and an unknown button reads false; the mistake shows only in the
    // log.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0);
    EXPECT_FALSE(Input::GetButton("Turbo"));
    EXPECT_TRUE(logged.contains("no input axis named \"Throttle\""));
    EXPECT_TRUE(logged.contains("no input button named \"Turbo\""));
    EXPECT_FALSE(Input::setMouseButton(3, true));
}

TEST_F(InputFixture, KeyboardAxesFollowTheirKeysSmoothly) {
    Input::setKey("d", true);
    frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5);  // 3 units a second for one frame
    // With the first frame this makes 20 frames of 0.05, which just reaches 1.
    frames(19);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-5);
    // Five more frames would give 1.25 if the value did not stop at its target.
    frames(5);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-5) << "stays at the target";

    // Frames nobody reads still count.
    Input::setKey("d", false);
    // Ten frames of 0.05 bring the axis from 1 down to 0.5, while the raw value is 0 already.
    frames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);

    // Turning the other way jumps to 0 first.
    Input::setKey("left", true);
    frames(1);
    // From 0.5 a plain move towards -1 would give 0.45; starting again from 0 gives -0.05.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5);

    // Opposite keys cancel out.
    Input::setKey("right", true);
    // No frame has passed since the key was set, so the raw axis follows the keys at once, unlike
    // the edges.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    Input::setKey("left", false);
    Input::setKey("right", false);

    Input::setKey("w", true);
    Input::setKey("s", false);
    frames(40);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-5);
}

TEST_F(InputFixture, AVirtualAxisOverridesTheKeyboardWhileNotZero) {
    Input::setKey("a", true);
    frames(30);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1, 1e-5);
    // The virtual value applies without a step and without smoothing.
    Input::setAxis("Horizontal", 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.4f);
    Input::SetVirtualAxis("Horizontal", 0);
    // The "a" key is still held and the keyboard value was not lost meanwhile, so the axis is back
    // at -1 with no new ramp.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1, 1e-5);

    // A virtual-only axis reads 0 until set, without complaint once it was set.
    Input::setAxis("Mouse Wheel Virtual", 0);
    EXPECT_EQ(Input::GetAxis("Mouse Wheel Virtual"), 0);
    EXPECT_FALSE(logged.contains("Mouse Wheel Virtual"));
    Input::setAxis("Mouse Wheel Virtual", -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Wheel Virtual"), -0.25f);
}

TEST_F(InputFixture, ThePointerAndFingers) {
    // Sets a starting position, so the next frame's delta is exactly the move from here: 30 and
    // -10.
    Input::setPointer({100, 50});
    frames(1);
    Input::setPointer({130, 40});
    frames(1);
    EXPECT_EQ(Input::mousePosition(), Vec2(130, 40));
    EXPECT_EQ(Input::mouseDelta(), Vec2(30, -10));
    // The mouse axes read a tenth of the delta: 30 becomes 3 and -10 becomes -1.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1, 1e-5);
    frames(1);
    EXPECT_EQ(Input::mouseDelta(), Vec2(0, 0));

    // Each call gives the complete list of fingers that are down. Finger 4 sits at index 1, so an
    // index is not a finger id.
    Input::setTouches({{0, {10, 10}}, {4, {500, 300}}});
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
    Input::setTouches({{0, {25, 10}}, {4, {500, 300}}});
    frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(15, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // Leaving finger 0 out lifts it. It is still reported for one frame as Ended, now after the
    // finger that stays down, and so moves to index 1.
    Input::setTouches({{4, {500, 300}}});
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    // A bad index yields a touch whose finger id is 0 and a log line, so that id alone does not
    // show that a finger exists.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_TRUE(logged.contains("Input.GetTouch: index 5 is out of range (1 touches)"));
}

TEST_F(InputFixture, EachEngineHasItsOwnInput) {
    Input::setKey("f", true);
    frames(1);
    {
        // The newer engine becomes the current one, so the static Input calls now read its state.
        Engine other;
        EXPECT_FALSE(Input::GetKey("f"));
        other.step(kFrame);
        EXPECT_FALSE(Input::GetKeyDown("f"));
    }
    // With the inner engine gone, the calls reach the first one again, where the key is still
    // held.
    EXPECT_TRUE(Input::GetKey("f"));
}
