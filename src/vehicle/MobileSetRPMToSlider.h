#pragma once
// The workshop's roar-test bridge on a roar object with the light engine sound (Motorvoz_mobile); the
// same bridge as SetRPMToSlider, with SetRPM in place of the pedal toggle. The car templates carry it
// disabled: the workshop's roar test switches it on.
#include "vehicle/SetRPMToSlider.h"

class Motorvoz_mobile;

class MobileSetRPMToSlider : public eng::Component {
    ENG_COMPONENT(MobileSetRPMToSlider, eng::Component)

    eng::Ref<eng::GameObject> gasPedalButton;
    float rpmMax = 0;

    void Reversing();
    void RPMLimit();
    void ReverseGearCheckbox();
    // Writes `rpmMax` into the engine sound's revolutions.
    void SetRPM();

    void Start() override;
    void Update() override;

private:
    motorvoz::Ponte<Motorvoz_mobile> ponte_;
};
