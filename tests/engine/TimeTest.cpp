// The clock: scaled and unscaled time, the time scale, the frame counter, the fixed physics step
// taken from an accumulator of frame time, and the clamp on long frames. The caller's frame duration
// is the only source of time.
#include "CallRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

using namespace eng;
using coretest::EngineTest;

namespace {

// Counts physics steps and checks the clock the physics step sees.
class Physics : public Component {
    ENG_COMPONENT(Physics, Component)
    int steps = 0;
    bool deltaWasFixed = true;
    void FixedUpdate() override {
        ++steps;
        // Once a step sees a different delta the flag stays false, so a single check at the end
        // covers every step.
        deltaWasFixed = deltaWasFixed && Time::deltaTime() == Time::fixedDeltaTime();
    }
    void Fire() { ++fired; }
    int fired = 0;
    bool resumed = false;
    // The duration is taken by value, so the coroutine keeps its own copy while it is suspended.
    Routine Sleep(float s) {
        co_await WaitSeconds{s};
        resumed = true;
    }
};
// Fire is registered by name because the tests schedule it through Invoke with the string "Fire".
ENG_REGISTER_COMPONENT(Physics, "Physics")
void Physics::reflect(ComponentBuilder<Physics>& r) { r.method("Fire", &Physics::Fire); }

struct TimeTest : EngineTest {
    Physics* physics = nullptr;
    TimeTest() {
        physics = engine.createObject("physics")->AddComponent<Physics>();
        // This step counts as a frame, so the frame counter is already 1 when a test body starts.
        engine.step(0);  // started; no time passes
        physics->steps = 0;
    }
};

struct ScaleCase {
    float scale;
    float dt;
    int frames;
};
class TimeScale : public TimeTest, public ::testing::WithParamInterface<ScaleCase> {};

}  // namespace

TEST_P(TimeScale, GameTimeIsScaledAndUnscaledTimeIsKept) {
    const ScaleCase& c = GetParam();
    Time::setTimeScale(c.scale);
    // Measured as a difference because the fixture has already used a frame.
    const int64_t frame0 = Time::frameCount();
    for (int i = 0; i < c.frames; ++i) engine.step(c.dt);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.dt * c.scale);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.dt);
    // With scale 2 and ten frames of 0.01 s, game time reaches 0.2 s while unscaled time stays at
    // 0.1 s.
    EXPECT_NEAR(Time::timeAsDouble(), double(c.dt * c.scale) * c.frames, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), c.dt * c.frames, 1e-5);
    EXPECT_EQ(Time::frameCount(), frame0 + c.frames);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         ::testing::Values(ScaleCase{1, 1.0f / 60, 30}, ScaleCase{0.5f, 1.0f / 60, 30},
                                           ScaleCase{2, 0.01f, 10}, ScaleCase{0, 1.0f / 30, 5}));

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeFixedStepsAndEverythingOnGameTime) {
    physics->Invoke("Fire", 0.1f);
    physics->StartCoroutine(physics->Sleep(0.1f));
    Time::setTimeScale(0);
    frames(120);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(physics->steps, 0);
    EXPECT_EQ(physics->fired, 0);
    EXPECT_FALSE(physics->resumed);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4);
    // The 120 frames here plus the one in the fixture's constructor. Frames are counted even while
    // game time stands still.
    EXPECT_EQ(Time::frameCount(), 121);

    Time::setTimeScale(-3);  // negative scales read as 0
    EXPECT_EQ(Time::timeScale(), 0);
    // Writing the field bypasses the setter, so the step itself must also treat a negative scale
    // as 0.
    engine.time().timeScale = -3;  // even when written directly
    engine.step(0.1f);
    EXPECT_EQ(Time::time(), 0);

    Time::setTimeScale(1);
    frames(7);  // 0.1167 s
    EXPECT_EQ(physics->fired, 1);
    EXPECT_TRUE(physics->resumed);
    // 0.1167 s holds five whole steps of 0.02 s. The paused frames left nothing in the
    // accumulator, or there would be more.
    EXPECT_EQ(physics->steps, 5);
}

namespace {
// total is the number of physics steps expected after all the frames.
struct FixedCase {
    const char* label;
    float fixed;
    float dt;
    int frames;
    int total;
};
class FixedSteps : public TimeTest, public ::testing::WithParamInterface<FixedCase> {};
}  // namespace

TEST_P(FixedSteps, TheAccumulatorGivesTheRightStepCountEveryFrame) {
    const FixedCase& c = GetParam();
    engine.time().fixedDeltaTime = c.fixed;
    for (int k = 1; k <= c.frames; ++k) {
        engine.step(c.dt);
        // The small addend keeps a quotient that rounding puts just under a whole number from
        // losing a step. At 0.02 s steps and 60 frames per second, the first six frames expect 0,
        // 1, 2, 3, 4 and 5 steps.
        const int expected = static_cast<int>(std::floor(k * double(c.dt) / double(c.fixed) + 1e-6));
        ASSERT_EQ(physics->steps, expected) << "after frame " << k;
    }
    EXPECT_EQ(physics->steps, c.total);
    EXPECT_TRUE(physics->deltaWasFixed) << "deltaTime reads the fixed step inside it";
    EXPECT_NEAR(engine.time().fixedTime, c.total * double(c.fixed), 1e-6);
}

// The labels become part of the test names, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rates, FixedSteps,
                         ::testing::Values(FixedCase{"fifty_at_sixty", 0.02f, 1.0f / 60, 60, 50},
                                           FixedCase{"sixty_at_sixty", 1.0f / 60, 1.0f / 60, 600, 600},
                                           FixedCase{"double_rate", 1.0f / 120, 1.0f / 60, 60, 120},
                                           FixedCase{"fifty_at_thirty", 0.02f, 1.0f / 30, 30, 50}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TimeTest, ALongFrameIsClampedToTheMaximumDeltaTime) {
    engine.step(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // 0.3333 / 0.02 is 16.67, so 16 whole steps run. Without the clamp the one-second frame would
    // ask for about 50.
    EXPECT_EQ(physics->steps, 16) << "0.333 s of 0.02 s steps";

    engine.time().maximumDeltaTime = 0.1f;
    Time::setTimeScale(2);
    engine.step(0.5f);
    // 0.5 s is cut to 0.1 and then doubled to 0.2. Scaling first would give 1.0 and then 0.1.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f) << "the clamp applies before the scale";
}

TEST_F(TimeTest, OnlyTheCallersFrameDurationMovesTheClock) {
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        engine.step(0);
    }
    EXPECT_EQ(Time::timeAsDouble(), 0);
    EXPECT_EQ(Time::unscaledTime(), 0);
    EXPECT_EQ(Time::frameCount(), 4);

    // Such durations count as zero. Infinity is not cut to the maximum delta, and a NaN added to
    // the running time would stay there for good.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        engine.step(bad);
        EXPECT_EQ(Time::unscaledDeltaTime(), 0) << bad;
        EXPECT_EQ(Time::timeAsDouble(), 0) << bad;
    }

    // Two engines stepped alike read alike, however long the wait between their frames.
    Engine other;
    for (int i = 0; i < 5; ++i) other.step(0.02f);
    Engine& current = Engine::current();
    EXPECT_EQ(&current, &other);
    // A copy by value, so the readings stay fixed while the third engine is created and stepped.
    const TimeState a = other.time();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    Engine third;
    for (int i = 0; i < 5; ++i) third.step(0.02f);
    // Compared without tolerance: the same additions in the same order must give identical
    // results.
    EXPECT_EQ(a.time, third.time().time);
    EXPECT_EQ(a.unscaledTime, third.time().unscaledTime);
    EXPECT_EQ(a.fixedTime, third.time().fixedTime);
}
