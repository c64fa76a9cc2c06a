#include "packages/touch_controls/TouchButton.h"

#include "engine/input/Input.h"

namespace pkg {

ENG_REGISTER_COMPONENT(TouchButton, "TouchButton")

void TouchButton::reflect(eng::ComponentBuilder<TouchButton>& r) { r.field("buttonName", &TouchButton::buttonName); }

void TouchButton::OnPointerDown(const eng::PointerEventData&) {
    held_ = true;
    if (!buttonName.empty()) eng::Input::SetVirtualButton(buttonName, true);
}

void TouchButton::OnPointerUp(const eng::PointerEventData&) {
    held_ = false;
    if (!buttonName.empty()) eng::Input::SetVirtualButton(buttonName, false);
}

// A button hidden while pressed would otherwise hold its name down for good.
void TouchButton::OnDisable() {
    if (held_ && !buttonName.empty()) eng::Input::SetVirtualButton(buttonName, false);
    held_ = false;
}

}  // namespace pkg
