#pragma once
// The workshop's roar test: sits on the test-roar button and simulates the engine's revolutions.
// Holding the button revs the engine (1500 revolutions a second with the defaults) until it passes
// `maxRPM`; releasing it lets the revolutions fall (1800 a second) back to `idle`.
#include "engine/core/Component.h"

class CarSimulator : public eng::Component {
    ENG_COMPONENT(CarSimulator, eng::Component)

    bool gasPedalPressing = false;
    float maxRPM = 7000;
    float idle = 900;
    float rpm = 0;
    float accelerationSpeed = 1000;
    float decelerationSpeed = 1200;
    float accellVelocidade = 1.5f;

    void onPointerDownRaceButton() { gasPedalPressing = true; }
    void onPointerUpRaceButton() { gasPedalPressing = false; }

    void Start() override;
    void Update() override;
};
