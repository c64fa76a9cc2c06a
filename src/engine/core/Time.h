#pragma once
// The engine's clock. The caller steps the engine with a frame duration; nothing here reads the wall
// clock. Game time and frame duration are scaled by the time scale; unscaled time is kept too.
#include <cstdint>

namespace eng {

struct TimeState {
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;       // scaled duration of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;      // inside Engine::step (false between frames)
    double accumulator = 0;
};

// Reads the current engine's clock.
struct Time {
    static float time();
    static double timeAsDouble();
    static float deltaTime();  // the fixed step inside a physics step
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float s);
    static int64_t frameCount();
};

}  // namespace eng
