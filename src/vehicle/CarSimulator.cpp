/*
 * Steps an engine speed up or down once a frame according to a flag that the button handlers flip;
 * Start sets it to idle.
 */
#include "vehicle/CarSimulator.h"

#include "engine/core/Time.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(CarSimulator, "CarSimulator")

void CarSimulator::reflect(eng::ComponentBuilder<CarSimulator>& r) {
    r.field("gasPedalPressing", &CarSimulator::gasPedalPressing)
        .field("maxRPM", &CarSimulator::maxRPM)
        .field("idle", &CarSimulator::idle)
        .field("rpm", &CarSimulator::rpm)
        .field("accelerationSpeed", &CarSimulator::accelerationSpeed)
        .field("decelerationSpeed", &CarSimulator::decelerationSpeed)
        .field("accellVelocidade", &CarSimulator::accellVelocidade);
    r.method("onPointerDownRaceButton", &CarSimulator::onPointerDownRaceButton)
        .method("onPointerUpRaceButton", &CarSimulator::onPointerUpRaceButton);
}

void CarSimulator::Start() { rpm = idle; }

void CarSimulator::Update() {
    const float t = std::min(eng::Time::deltaTime(), 1.0f);
    auto towards = [&](float to) { rpm += (to - rpm) * t; };
    if (gasPedalPressing) {
        // The limit is tested before the step, so the value can end slightly above it: at 60
        // frames a second a step is 25, and 7000 still becomes 7025.
        if (rpm <= maxRPM) towards(rpm + accelerationSpeed * accellVelocidade);
    } else if (rpm > idle) {
        towards(rpm - decelerationSpeed * accellVelocidade);
    }
}
