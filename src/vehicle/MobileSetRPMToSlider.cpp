/*
 * Binds the shared roar-test bridge to the light engine sound. Start hands the bridge this
 * component, the pedal button and the revolutions, and Update passes rpmMax on every frame. The
 * actions differ only in the small change they give the bridge to make on a Motorvoz_mobile.
 */
#include "vehicle/MobileSetRPMToSlider.h"

#include "vehicle/Motorvoz_mobile.h"

ENG_REGISTER_COMPONENT(MobileSetRPMToSlider, "MobileSetRPMToSlider")

void MobileSetRPMToSlider::reflect(eng::ComponentBuilder<MobileSetRPMToSlider>& r) {
    r.field("gasPedalButton", &MobileSetRPMToSlider::gasPedalButton).field("rpmMax", &MobileSetRPMToSlider::rpmMax);
    r.method("Reversing", &MobileSetRPMToSlider::Reversing)
        .method("RPMLimit", &MobileSetRPMToSlider::RPMLimit)
        .method("ReverseGearCheckbox", &MobileSetRPMToSlider::ReverseGearCheckbox)
        .method("SetRPM", &MobileSetRPMToSlider::SetRPM);
}

void MobileSetRPMToSlider::Start() { ponte_.inicio(*this, gasPedalButton, rpmMax); }
void MobileSetRPMToSlider::Update() { ponte_.frame(rpmMax); }
void MobileSetRPMToSlider::Reversing() { ponte_.alternar([](Motorvoz_mobile& m) { m.isReversing = !m.isReversing; }); }
void MobileSetRPMToSlider::RPMLimit() { ponte_.alternar([](Motorvoz_mobile& m) { m.useRPMLimit = !m.useRPMLimit; }); }
void MobileSetRPMToSlider::ReverseGearCheckbox() {
    ponte_.alternar([](Motorvoz_mobile& m) { m.enableReverseGear = !m.enableReverseGear; });
}
// Captures this because the value comes from the component. Unlike the three toggles, a second
// press does not undo the first; it writes rpmMax again.
void MobileSetRPMToSlider::SetRPM() {
    ponte_.alternar([this](Motorvoz_mobile& m) { m.engineCurrentRPM = rpmMax; });
}
