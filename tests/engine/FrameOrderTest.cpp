// One whole frame, recorded call by call, against the order written at the top of Engine.h.
#include "CallRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

using namespace eng;
using coretest::EngineTest;
using coretest::Lines;
using coretest::record;

namespace {

// Records a line from component callbacks, a delayed call, a routine and an engine system, then
// compares the list with the documented order of a frame. A short first frame gets the early
// components started; the work for the second is then queued between the two, and calls is cleared
// just before it. Later is registered by name in reflect, which is the name Invoke is given. The
// second test checks only how systems are ordered among themselves.
class Stage : public Component {
    ENG_COMPONENT(Stage, Component)
    std::string label = "s";
    std::function<void()> onLateUpdate;
    // Recorded from the destructor, so the list tells the release of the memory apart from
    // OnDestroy, which comes earlier.
    ~Stage() override { record(label + ".released"); }
    void Start() override { record(label + ".Start"); }
    void FixedUpdate() override { record(label + ".FixedUpdate"); }
    void Update() override { record(label + ".Update"); }
    void LateUpdate() override {
        record(label + ".LateUpdate");
        // The member is emptied before the action runs, so the action fires once and later
        // LateUpdate passes skip it.
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
    void OnDisable() override { record(label + ".OnDisable"); }
    void OnDestroy() override { record(label + ".OnDestroy"); }
    void Later() { record(label + ".delayed call"); }
    // The line is recorded only after the wait, so a routine started between frames shows up
    // inside the next one.
    Routine Step() {
        co_await WaitFrame{};
        record(label + ".routine");
    }
};
ENG_REGISTER_COMPONENT(Stage, "Stage")
void Stage::reflect(ComponentBuilder<Stage>& r) { r.method("Later", &Stage::Later); }

// Stands in the list for the steps that belong to systems. The audio line carries the frame count,
// which shows that the counter has not moved yet at that point.
struct RecordingSystem : EngineSystem {
    void fixedStep(float dt) override { record("system.fixedStep " + std::to_string(dt)); }
    void animate(float) override { record("system.animate"); }
    void audio(float) override { record("system.audio at frame " + std::to_string(Time::frameCount())); }
    void endFrame() override { record("system.endFrame"); }
};

struct FrameOrderTest : EngineTest {
    Stage* stage(const std::string& label) {
        auto* s = engine.createObject(label)->AddComponent<Stage>();
        // The label is set after AddComponent but before any step, so the pending Start already
        // records under the right name.
        s->label = label;
        return s;
    }
};

}  // namespace

TEST_F(FrameOrderTest, OneFrameRunsInTheDocumentedOrder) {
    engine.addSystem(std::make_unique<RecordingSystem>());
    engine.time().fixedDeltaTime = 0.01f;
    Stage* old = stage("old");
    stage("victim");
    engine.step(0.005f);  // both started; no physics step yet (0.005 of 0.01 accumulated)
    EXPECT_EQ(engine.time().frameCount, 1);

    // Between frames: a component waiting for its Start, a delayed call and a routine due in the next
    // frame, a destruction to happen in it, and a switch to run at its start.
    Ref<Stage> victim(FindGameObject("victim")->GetComponent<Stage>());
    // Created after the first step, so its Start falls in the measured frame. The physics steps
    // come before pending Starts, so it has no FixedUpdate line there.
    stage("fresh");
    old->Invoke("Later", 0.01f);
    old->StartCoroutine(old->Step());
    // Runs in old's LateUpdate, just before victim's turn, so victim must show OnDisable and
    // OnDestroy but no LateUpdate.
    old->onLateUpdate = [&] { Destroy(victim.get()); };
    double seenTime = -1;
    engine.requestAtFrameStart([&] {
        record("frame start switch");
        seenTime = engine.time().time;
    });
    calls.clear();

    // The 0.005 left from the first frame matters: 0.015 alone would give one physics step, not
    // two.
    engine.step(0.015f);  // 0.02 accumulated: two physics steps
    record("frameCount " + std::to_string(engine.time().frameCount));

    // Built from the same float in the same way as the recorded line, so the text matches whatever
    // the rounding.
    const std::string fixed = "system.fixedStep " + std::to_string(0.01f);
    EXPECT_EQ(calls, (Lines{
                         "frame start switch",                                        // 1. pending scene switch
                                                                                      // 2. advance time
                         "old.FixedUpdate", "victim.FixedUpdate", fixed,              // 3. physics step
                         "old.FixedUpdate", "victim.FixedUpdate", fixed,              //    and another
                         "fresh.Start",                                               // 4. pending Start
                         "old.Update", "victim.Update", "fresh.Update",               // 5. Update
                         "old.delayed call", "old.routine",                           // 6. delayed calls, routines
                         "system.animate",                                            // 7. animate
                         "old.LateUpdate", "victim.OnDisable", "victim.OnDestroy",    // 8. LateUpdate
                         "fresh.LateUpdate",                                          //
                         "system.audio at frame 1",                                   // 9. audio
                         "system.endFrame", "victim.released",                        // 10. end of frame
                         "frameCount 2",                                              // 11. frame counter
                     }));
    EXPECT_DOUBLE_EQ(seenTime, 0.005f) << "the switch runs before time advances";
    EXPECT_NEAR(engine.time().time, 0.02, 1e-7);
    EXPECT_FALSE(victim);
}

TEST_F(FrameOrderTest, SystemsRunByTheirOrderThenTheOrderTheyWereAdded) {
    struct Named : EngineSystem {
        std::string name;
        explicit Named(std::string n) : name(std::move(n)) {}
        void animate(float) override { record(name); }
    };
    engine.addSystem(std::make_unique<Named>("b"), 5);
    engine.addSystem(std::make_unique<Named>("a"), -5);
    engine.addSystem(std::make_unique<Named>("c"), 5);
    // The engine takes ownership, and the returned pointer gives access to the system just added.
    auto* d = engine.addSystem(std::make_unique<Named>("d"), 0);
    EXPECT_EQ(engine.system<Named>()->name, "a") << "the first of the type, by order";
    EXPECT_EQ(d->name, "d");
    engine.step(0.01f);
    // By order the values are -5, 0, 5, 5. The tie between b and c is settled by b having been
    // added first.
    EXPECT_EQ(calls, (Lines{"a", "d", "b", "c"}));
}
