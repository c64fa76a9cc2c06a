/*
 * Copies the car controller's state into the Motorvoz_mobile on the same object every frame, after
 * Start has passed on the limits. A frame without the controller or the sound writes nothing.
 */
#include "vehicle/MotorvozAlimentacao_mobile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "vehicle/MotorvozComum.h"
#include "vehicle/Motorvoz_mobile.h"

#include <cmath>

ENG_REGISTER_COMPONENT(MotorvozAlimentacao_mobile, "MotorvozAlimentacao_mobile")

namespace {
constexpr float kPedal = 0.1f;
}

void MotorvozAlimentacao_mobile::reflect(eng::ComponentBuilder<MotorvozAlimentacao_mobile>& r) {
    r.field("somSilencioso", &MotorvozAlimentacao_mobile::somSilencioso);
}

void MotorvozAlimentacao_mobile::Start() {
    carController = motorvoz::carroDe(*this);
    engineSound = GetComponent<Motorvoz_mobile>();
    if (carController && engineSound) motorvoz::prepararCarro(*carController, *engineSound, somSilencioso);
}

void MotorvozAlimentacao_mobile::Update() {
    if (!carController) carController = motorvoz::carroDe(*this);
    pkg::CarController* car = carController.get();
    Motorvoz_mobile* motor = engineSound.get();
    if (!car || !motor) return;
    motor->engineCurrentRPM = car->engineRPM;
    // The sign is dropped because the reversing layer divides this speed by 55 to find its place
    // on the curves: -27.5 is read at 0.5.
    motor->carCurrentSpeed = std::fabs(car->speed);
    motor->isShifting = false;  // the package changes gear at once
    if (motor->enableReverseGear) motor->isReversing = car->reversing;
    // From 0.1 up the pedal counts as pressed, strictly between -0.1 and 0.1 as released; at -0.1
    // or below the flag keeps its last value.
    if (car->throttleInput >= kPedal) motor->gasPedalPressing = !motor->isShifting;
    else if (car->throttleInput > -kPedal && car->throttleInput < kPedal) motor->gasPedalPressing = false;
}
