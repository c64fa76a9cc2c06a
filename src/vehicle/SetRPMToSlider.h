#pragma once
// The workshop's roar-test bridge on a roar object with the full engine sound (Motorvoz): it copies
// the simulated revolutions of the test-roar button's CarSimulator, and the pedal with them, into the
// engine sound of its object. The pedal follows only when the revolutions change; the speed input
// carries the revolutions. MobileSetRPMToSlider is the same bridge for the light engine sound.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "vehicle/CarSimulator.h"
#include "vehicle/MotorvozComum.h"

#include <cmath>

class Motorvoz;

namespace motorvoz {

// The workshop's test-roar button (its `bntTestarRonco`, which carries the CarSimulator), or
// nullptr when the scene has no workshop.
eng::GameObject* botaoTestarRonco();

// The bridge's state and steps, shared by the two bridges.
template <class Motor>
struct Ponte {
    eng::Ref<Motor> engineSound;
    eng::Ref<CarSimulator> carSimulator;
    int lastRpm = 0;

    void inicio(eng::Component& dono, eng::Ref<eng::GameObject>& gasPedalButton, float& rpmMax) {
        gasPedalButton = botaoTestarRonco();
        Motor* motor = dono.GetComponent<Motor>();
        engineSound = motor;
        if (motor) {
            motor->objAudioListner = ouvinteDoJogador();
            rpmMax = motor->maxRPMLimit;
        }
        CarSimulator* sim = gasPedalButton ? gasPedalButton->GetComponent<CarSimulator>() : nullptr;
        carSimulator = sim;
        if (sim) lastRpm = static_cast<int>(sim->rpm);
        if (motor) {
            motor->carCurrentSpeed = static_cast<float>(static_cast<int>(rpmMax));
            motor->carMaxSpeed = motor->maxRPMLimit;
        }
    }

    void frame(float& rpmMax) {
        Motor* motor = engineSound.get();
        CarSimulator* sim = carSimulator.get();
        if (!motor || !sim) return;
        const int r = static_cast<int>(std::trunc(sim->rpm));
        if (r != lastRpm) {
            motor->engineCurrentRPM = static_cast<float>(r);
            rpmMax = static_cast<float>(r);
            motor->gasPedalPressing = sim->gasPedalPressing;
            lastRpm = r;
        }
        motor->carCurrentSpeed = static_cast<float>(static_cast<int>(rpmMax));
    }

    template <class F>
    void alternar(F&& f) {
        if (Motor* motor = engineSound.get()) f(*motor);
    }
};

}  // namespace motorvoz

class SetRPMToSlider : public eng::Component {
    ENG_COMPONENT(SetRPMToSlider, eng::Component)

    eng::Ref<eng::GameObject> gasPedalButton;
    float rpmMax = 0;

    void Reversing();
    void RPMLimit();
    void ReverseGearCheckbox();
    void GasPedalCheckbox();

    void Start() override;
    void Update() override;

private:
    motorvoz::Ponte<Motorvoz> ponte_;
};
