/*
 * Static accessors that look up the current engine's TimeState on each call and keep no state of
 * their own, so an engine must be current.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace eng {

float Time::time() { return static_cast<float>(Engine::current().time().time); }
double Time::timeAsDouble() { return Engine::current().time().time; }
float Time::deltaTime() {
    const TimeState& t = Engine::current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledTime() { return static_cast<float>(Engine::current().time().unscaledTime); }
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::current().time().timeScale; }
// Negative scales are stored as 0: setTimeScale(-2) leaves timeScale() at 0, so the stored scale
// does not run time backwards.
void Time::setTimeScale(float s) { Engine::current().time().timeScale = s < 0 ? 0 : s; }
int64_t Time::frameCount() { return Engine::current().time().frameCount; }

}  // namespace eng
