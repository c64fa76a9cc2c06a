/*
 * Drives one virtual axis from press and release; the handlers go through hold, which records the
 * state and writes value or 0.
 */
#include "packages/touch_controls/TouchAxisButton.h"

#include "engine/input/Input.h"

namespace pkg {

ENG_REGISTER_COMPONENT(TouchAxisButton, "TouchAxisButton")

void TouchAxisButton::reflect(eng::ComponentBuilder<TouchAxisButton>& r) {
    r.field("axisName", &TouchAxisButton::axisName).field("value", &TouchAxisButton::value);
}

void TouchAxisButton::hold(bool on) {
    held_ = on;
    if (!axisName.empty()) eng::Input::SetVirtualAxis(axisName, on ? value : 0.0f);
}

void TouchAxisButton::OnPointerDown(const eng::PointerEventData&) { hold(true); }
void TouchAxisButton::OnPointerUp(const eng::PointerEventData&) { hold(false); }

// A button hidden while pressed would otherwise hold its axis for good.
void TouchAxisButton::OnDisable() {
    // A button that is not pressed writes nothing, so disabling it does not zero an axis that
    // another control holds.
    if (held_) hold(false);
}

}  // namespace pkg
