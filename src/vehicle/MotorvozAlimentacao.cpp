/*
 * Feeds a Motorvoz on the same object from the car controller found on the car's root. Start looks
 * up both and passes on the car's limits; each Update then writes revolutions, speed, reversing
 * and pedal state into the sound's public fields. Nothing is written while either reference is
 * empty.
 */
#include "vehicle/MotorvozAlimentacao.h"

#include "vehicle/Motorvoz.h"
#include "vehicle/MotorvozComum.h"

#include <cmath>

ENG_REGISTER_COMPONENT(MotorvozAlimentacao, "MotorvozAlimentacao")

void MotorvozAlimentacao::reflect(eng::ComponentBuilder<MotorvozAlimentacao>& r) {
    r.field("somSilencioso", &MotorvozAlimentacao::somSilencioso)
        .field("limiarPedal", &MotorvozAlimentacao::limiarPedal)
        .field("soltarPedalNaTroca", &MotorvozAlimentacao::soltarPedalNaTroca);
}

void MotorvozAlimentacao::Start() {
    carController = motorvoz::carroDe(*this);
    engineSound = GetComponent<Motorvoz>();
    if (carController && engineSound) motorvoz::prepararCarro(*carController, *engineSound, somSilencioso);
}

void MotorvozAlimentacao::Update() {
    // The controller is searched again each frame until one is found; the engine sound is looked
    // up only in Start.
    if (!carController) carController = motorvoz::carroDe(*this);
    pkg::CarController* car = carController.get();
    Motorvoz* motor = engineSound.get();
    if (!car || !motor) return;
    motor->engineCurrentRPM = car->engineRPM;
    motor->carCurrentSpeed = std::fabs(car->speed);
    motor->isShifting = false;  // the package changes gear at once
    // The package's throttle is what the driver presses, forwards or, in reverse, backwards.
    const float throttle = car->reversing ? -car->throttleInput : car->throttleInput;
    const bool pressed = !(soltarPedalNaTroca && motor->isShifting);
    if (throttle >= limiarPedal) motor->gasPedalPressing = pressed;
    else if (throttle > -limiarPedal && throttle < limiarPedal) motor->gasPedalPressing = false;
    // With the default threshold of 0.01, a throttleInput of 0.5 in reverse becomes -0.5 and
    // presses the pedal here. Going forwards, -0.5 matches neither test above, so the flag keeps
    // its last value.
    if (car->reversing) {
        motor->isReversing = motor->enableReverseGear;
        if (throttle <= -limiarPedal) motor->gasPedalPressing = pressed;
    } else {
        motor->isReversing = false;
    }
}
