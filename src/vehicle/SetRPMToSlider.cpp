/*
 * Feeds the simulated revolutions of the test-roar button into the Motorvoz on the same object.
 * Start resolves both ends through the shared bridge, Update copies the values over, and four
 * script-callable methods each flip one flag of the engine sound.
 */
#include "vehicle/SetRPMToSlider.h"

#include "engine/core/Engine.h"
#include "vehicle/Motorvoz.h"
#include "workshop_ui/Oficina.h"

ENG_REGISTER_COMPONENT(SetRPMToSlider, "SetRPMToSlider")

eng::GameObject* motorvoz::botaoTestarRonco() {
    Oficina* oficina = Oficina::Instance();
    return oficina ? oficina->bntTestarRonco.get() : nullptr;
}

void SetRPMToSlider::reflect(eng::ComponentBuilder<SetRPMToSlider>& r) {
    r.field("gasPedalButton", &SetRPMToSlider::gasPedalButton).field("rpmMax", &SetRPMToSlider::rpmMax);
    r.method("Reversing", &SetRPMToSlider::Reversing)
        .method("RPMLimit", &SetRPMToSlider::RPMLimit)
        .method("ReverseGearCheckbox", &SetRPMToSlider::ReverseGearCheckbox)
        .method("GasPedalCheckbox", &SetRPMToSlider::GasPedalCheckbox);
}

void SetRPMToSlider::Start() { ponte_.inicio(*this, gasPedalButton, rpmMax); }
// The bridge writes each new revolution count back into rpmMax, so after the first change it holds
// current revolutions.
void SetRPMToSlider::Update() { ponte_.frame(rpmMax); }
void SetRPMToSlider::Reversing() { ponte_.alternar([](Motorvoz& m) { m.isReversing = !m.isReversing; }); }
void SetRPMToSlider::RPMLimit() { ponte_.alternar([](Motorvoz& m) { m.useRPMLimit = !m.useRPMLimit; }); }
void SetRPMToSlider::ReverseGearCheckbox() { ponte_.alternar([](Motorvoz& m) { m.enableReverseGear = !m.enableReverseGear; }); }
// The flip lasts until the simulated revolutions next change, when frame() copies the simulator's
// pedal over it.
void SetRPMToSlider::GasPedalCheckbox() { ponte_.alternar([](Motorvoz& m) { m.gasPedalPressing = !m.gasPedalPressing; }); }
