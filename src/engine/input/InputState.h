#pragma once
// Everything the player's devices say, as one engine sees it: keys, the pointer and its buttons,
// the fingers on the screen, and the named virtual axes and buttons that on-screen controls and
// scripts set. `Input` (Input.h) is the static face game code uses; this class holds the state.
//
// Frame edges: `latch()` runs once at the start of every frame (InputSystem arranges it). A
// press or release is reported by the Down/Up readers during exactly one frame: the frame that
// follows the change (the one that starts next when the change came between frames, as it does
// from a front end or a script). Held states and virtual axes read as last set.
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A two-state control (a key, a pointer button, a virtual button) and its edges.
struct ButtonState {
    bool held = false;
    bool down = false, up = false;                // edges of the current frame
    bool pendingDown = false, pendingUp = false;  // edges since the last latch

    void set(bool on);
    void latch();
};

// A keyboard-and-pointer axis: a target of -1, 0 or 1 from its keys (or the pointer's movement),
// which the smoothed reading follows at `sensitivity` units per second and falls back to 0 from at
// `gravity` units per second; `snap` jumps to 0 first when the target flips sign.
struct AxisSetup {
    std::string name;
    std::vector<int> negativeKeys, positiveKeys;  // key indexes (KeyNames.h)
    float gravity = 3, sensitivity = 3, dead = 0.001f;
    bool snap = true;
    int pointerAxis = -1;      // 0 or 1: the axis reads the pointer's movement this frame instead
    float pointerScale = 0.1f;

    float value = 0;     // the smoothed reading
    float frameRaw = 0;  // the key target latched for this frame
};

// A named button made of keys and pointer buttons ("Jump" is the space bar).
struct ButtonSetup {
    std::string name;
    std::vector<int> keys;
    std::vector<int> mouseButtons;
};

class InputState {
public:
    static constexpr int kMouseButtons = 3;

    InputState();

    // Start of a frame. `previousFrameDt` is the unscaled duration of the frame that just ended
    // (used to finish smoothing the axes for it when nothing read them).
    void latch(float previousFrameDt);
    // Smoothing of the keyboard axes for the current frame, done once, the first time an axis is
    // read in the frame. `frameDt` is the frame's unscaled duration.
    void smoothIfDue(float frameDt);

    // ---- keys ----
    bool setKey(std::string_view name, bool down);  // false: no such key
    bool key(std::string_view name);
    bool keyDown(std::string_view name);
    bool keyUp(std::string_view name);
    bool anyKey() const;
    bool anyKeyDown() const;

    // ---- pointer ----
    void setPointer(const Vec2& position) { pointer_ = position; }
    bool setMouseButton(int button, bool down);  // false: button out of range
    Vec2 pointer() const { return pointer_; }
    Vec2 pointerDelta() const { return pointerDelta_; }
    bool mouseButton(int button);
    bool mouseButtonDown(int button);
    bool mouseButtonUp(int button);

    // ---- touches ----
    void setTouches(std::vector<TouchPoint> fingers) { fingers_ = std::move(fingers); }
    const std::vector<Touch>& touches() const { return touches_; }

    // ---- axes and buttons ----
    float axis(std::string_view name, float frameDt);
    float axisRaw(std::string_view name);
    bool button(std::string_view name);
    bool buttonDown(std::string_view name);
    bool buttonUp(std::string_view name);
    // A virtual axis overrides the keyboard reading of the same name while it is not 0.
    void setVirtualAxis(std::string_view name, float value);
    void setVirtualButton(std::string_view name, bool down);

    // Lets go of every key, button, finger and virtual control (the edges show next frame).
    void releaseAll();

private:
    AxisSetup* findAxis(std::string_view name);
    const ButtonSetup* findButton(std::string_view name) const;
    ButtonState* keyState(std::string_view name, const char* reader);
    bool buttonRead(std::string_view name, bool ButtonState::*part, const char* reader);
    float rawOf(const AxisSetup& a) const;
    void warnOnce(const std::string& what);

    std::vector<ButtonState> keys_;
    std::array<ButtonState, kMouseButtons> mouse_{};
    Vec2 pointer_{0, 0}, framePointer_{0, 0}, pointerDelta_{0, 0};
    std::vector<TouchPoint> fingers_, previousFingers_;
    std::vector<Touch> touches_;
    std::vector<AxisSetup> axes_;
    std::vector<ButtonSetup> buttons_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    std::map<std::string, ButtonState, std::less<>> virtualButtons_;
    std::set<std::string, std::less<>> warned_;
    bool smoothPending_ = false;
};

}  // namespace eng
