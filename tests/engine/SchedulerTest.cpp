// Delayed calls by name and routines: when they run, and what stops them.
#include "CallRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace eng;
using coretest::EngineTest;
using coretest::Lines;
using coretest::record;

namespace {

// Component whose methods and routines leave a trace through record. The lines that speak of being
// resumed after a stop must never show up: any test that sees one has caught a routine running on.
class Timer : public Component {
    ENG_COMPONENT(Timer, Component)
    std::string label = "t";
    int ticks = 0;
    void A() { record(label + ".A"); }
    void B() { record(label + ".B"); }
    void Again() {
        record(label + ".Again");
        // Asks for another call while calls are being fired, with no delay at all.
        Invoke("A", 0);
    }
    // Registered by name like the others, but it takes an argument that Invoke has no way to
    // supply.
    void Needs(int) {}

    // Never returns by itself, so only a stop can end it; ticks tells how many frames it was
    // resumed in.
    Routine Count() {
        for (;;) {
            co_await WaitFrame{};
            ++ticks;
        }
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitFrame{};
            record("frame " + std::to_string(Time::frameCount()));
        }
    }
    Routine Sleep(float s) {
        co_await WaitSeconds{s};
        record(label + ".woke");
    }
    // Deactivates (or destroys) its own object in the middle of running.
    Routine SwitchOff(bool destroy) {
        co_await WaitFrame{};
        record("switching off");
        if (destroy) Destroy(&gameObject());
        else gameObject().SetActive(false);
        // Neither SetActive nor Destroy cuts into a running coroutine; the code goes on to the
        // next co_await and is not resumed from there.
        record("still running until the next wait");
        co_await WaitFrame{};
        record("resumed after being stopped");
    }
    // Starts an inner routine that stops them both.
    Routine Outer() {
        co_await WaitFrame{};
        StartCoroutine(SwitchOffNow());
        record("outer continues");
        co_await WaitFrame{};
        record("outer resumed after being stopped");
    }
    Routine SwitchOffNow() {
        // Runs before this routine's first wait, on the object that Outer runs on too, so neither
        // gets past its next wait.
        gameObject().SetActive(false);
        co_await WaitFrame{};
        record("inner resumed after being stopped");
    }
    Routine Throws() {
        co_await WaitFrame{};
        // The throw comes after a wait, so it surfaces while frames are being run and not in the
        // code that started the routine.
        throw std::runtime_error("flat tyre");
    }
};
ENG_REGISTER_COMPONENT(Timer, "Timer")
void Timer::reflect(ComponentBuilder<Timer>& r) {
    // Invoke finds methods by the names given here, so a method left out cannot be called that
    // way.
    r.method("A", &Timer::A).method("B", &Timer::B).method("Again", &Timer::Again).method("Needs", &Timer::Needs);
}

struct SchedulerTest : EngineTest {
    // Adds the timer to the given object, or to a new one named after the label.
    Timer* timer(const std::string& label, GameObject* go = nullptr) {
        auto* t = (go ? go : engine.createObject(label))->AddComponent<Timer>();
        t->label = label;
        return t;
    }
};

}  // namespace

// B and the second A are due at 0.02 s, the first A at 0.05 s. Nothing fires in the first 0.01 s
// frame; the second reaches 0.02 s and fires B before A. Ten more frames bring the last A once,
// with no repeats.
TEST_F(SchedulerTest, ADelayedCallFiresOnceInDueOrderEvenWhenDisabled) {
    Timer* t = timer("t");
    t->Invoke("A", 0.05f);
    t->Invoke("B", 0.02f);
    t->Invoke("A", 0.02f);
    t->setEnabled(false);
    t->StopAllCoroutines();  // routines only: delayed calls are never cancelled
    frames(1, 0.01f);
    EXPECT_TRUE(calls.empty());
    frames(1, 0.01f);
    EXPECT_EQ(calls, (Lines{"t.B", "t.A"})) << "same due time: in the order they were asked for";
    frames(10, 0.01f);
    EXPECT_EQ(calls, (Lines{"t.B", "t.A", "t.A"}));
    EXPECT_EQ(engine.scheduler().pendingCalls(), 0u);
}

// Again asks for A with zero delay during the pass, yet A runs one step later. Without this rule,
// a call that keeps asking for itself with no delay could hold up a frame forever.
TEST_F(SchedulerTest, ACallAskedForWhileCallsFireWaitsForTheNextPass) {
    Timer* t = timer("t");
    t->Invoke("Again", 0);
    engine.step(0.01f);
    EXPECT_EQ(calls, (Lines{"t.Again"}));
    engine.step(0.01f);
    EXPECT_EQ(calls, (Lines{"t.Again", "t.A"}));
}

// Both timers sit on one object, so this shows that a pending call belongs to its component:
// destroying one leaves the sibling's call alone.
TEST_F(SchedulerTest, ADelayedCallIsDroppedWhenItsComponentIsDestroyed) {
    GameObject* go = engine.createObject("go");
    Timer* doomed = timer("doomed", go);
    Timer* sibling = timer("sibling", go);
    doomed->Invoke("A", 0.01f);
    sibling->Invoke("A", 0.01f);
    Destroy(doomed);
    frames(5);
    EXPECT_EQ(calls, (Lines{"sibling.A"}));
}

TEST_F(SchedulerTest, AnUnknownOrUnsuitableNameIsLoggedAndIgnored) {
    log::Capture capture;
    Timer* t = timer("t");
    t->Invoke("Nope", 0.01f);
    t->Invoke("Needs", 0.01f);
    // Both names are refused when asked for, one being unregistered and the other needing an
    // argument, so nothing is queued to fail later.
    EXPECT_EQ(engine.scheduler().pendingCalls(), 0u);
    EXPECT_EQ(capture.count("Nope"), 1u);
    EXPECT_EQ(capture.count("Needs"), 1u);
    frames(3);
    EXPECT_TRUE(calls.empty());
}

namespace {
// A frame adds scale/60 s of game time. The 0.5 s wait thus ends in frame 30 at scale 1, frame 60
// at 0.5 and frame 15 at 2, and framesBefore is one less.
struct WaitCase {
    float scale;
    int framesBefore;  // frames of 1/60 s in which a 0.5 s wait is not over yet
};
class WaitSecondsScaled : public SchedulerTest, public ::testing::WithParamInterface<WaitCase> {};
}  // namespace

TEST_P(WaitSecondsScaled, AWaitIsInGameTime) {
    Time::setTimeScale(GetParam().scale);
    Timer* t = timer("t");
    t->StartCoroutine(t->Sleep(0.5f));
    frames(GetParam().framesBefore);
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, (Lines{"t.woke"}));
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitSecondsScaled, ::testing::Values(WaitCase{1, 29}, WaitCase{0.5f, 59}, WaitCase{2, 14}));

TEST_F(SchedulerTest, AFrameWaitResumesInTheNextFrame) {
    Timer* t = timer("t");
    engine.step(0.01f);  // frame 0 is over
    t->StartCoroutine(t->Frames(3));  // between frames: the next frame is frame 1
    // Five frames for three waits: the two extra ones show that the routine has finished.
    frames(5);
    EXPECT_EQ(calls, (Lines{"frame 1", "frame 2", "frame 3"}));
}

namespace {
enum class Stop { DeactivateObject, DeactivateParent, DestroyObject, DestroyComponent, StopAll, DisableComponent };
// Each way of stopping, and whether it ends the routine; disabling the component is the one that
// does not.
struct StopCase {
    const char* label;
    Stop how;
    bool stops;
};
class RoutineStops : public SchedulerTest, public ::testing::WithParamInterface<StopCase> {};
}  // namespace

TEST_P(RoutineStops, WhenItsObjectGoesAway) {
    GameObject* parent = engine.createObject("parent");
    GameObject* go = engine.createObject("go");
    go->transform().SetParent(&parent->transform());
    Timer* t = timer("t", go);
    t->StartCoroutine(t->Count());
    frames(3);
    ASSERT_EQ(t->ticks, 3);
    switch (GetParam().how) {
        case Stop::DeactivateObject: go->SetActive(false); break;
        case Stop::DeactivateParent: parent->SetActive(false); break;
        case Stop::DestroyObject: Destroy(go); break;
        case Stop::DestroyComponent: Destroy(t); break;
        case Stop::StopAll: t->StopAllCoroutines(); break;
        case Stop::DisableComponent: t->setEnabled(false); break;
    }
    frames(3);
    if (!GetParam().stops) {
        // Three ticks from before the switch and three after it.
        EXPECT_EQ(t->ticks, 6) << "disabling the component does not stop its routines";
        return;
    }
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    // The timer is gone in these two cases, so t must not be read below.
    if (GetParam().how == Stop::DestroyObject || GetParam().how == Stop::DestroyComponent) return;
    EXPECT_EQ(t->ticks, 3);
    // Both objects are switched on, whichever one the case turned off, so go is active in the
    // hierarchy again.
    go->SetActive(true);
    parent->SetActive(true);
    frames(3);
    EXPECT_EQ(t->ticks, 3) << "re-activation does not bring a routine back";
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineStops,
                         ::testing::Values(StopCase{"deactivateObject", Stop::DeactivateObject, true},
                                           StopCase{"deactivateParent", Stop::DeactivateParent, true},
                                           StopCase{"destroyObject", Stop::DestroyObject, true},
                                           StopCase{"destroyComponent", Stop::DestroyComponent, true},
                                           StopCase{"stopAll", Stop::StopAll, true},
                                           StopCase{"disableComponent", Stop::DisableComponent, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SchedulerTest, ARoutineThatSwitchesOffItsOwnObjectEndsAtItsNextWait) {
    for (bool destroy : {false, true}) {
        // Both passes expect the same lines, so the first pass's must be cleared.
        calls.clear();
        Timer* t = timer("t");
        t->StartCoroutine(t->SwitchOff(destroy));
        frames(4);
        EXPECT_EQ(calls, (Lines{"switching off", "still running until the next wait"})) << destroy;
        EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    }
}

TEST_F(SchedulerTest, ARoutineStartedByARoutineCanStopBoth) {
    Timer* t = timer("t");
    t->StartCoroutine(t->Outer());
    frames(4);
    EXPECT_EQ(calls, (Lines{"outer continues"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, ARoutineNeedsAnActiveObjectAndAnErrorEndsOnlyThatRoutine) {
    log::Capture capture;
    Timer* t = timer("t");
    t->gameObject().SetActive(false);
    // Starting on an inactive object is refused with a log line, and no routine is left waiting
    // for activation.
    t->StartCoroutine(t->Count());
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    EXPECT_TRUE(capture.contains("inactive"));

    t->gameObject().SetActive(true);
    t->StartCoroutine(t->Throws());
    t->StartCoroutine(t->Count());
    frames(3);
    EXPECT_TRUE(capture.contains("flat tyre"));
    EXPECT_EQ(t->ticks, 3);
    // Only Count remains; the exception removed Throws and did not cost Count a single frame.
    EXPECT_EQ(engine.scheduler().routineCount(), 1u);
}
