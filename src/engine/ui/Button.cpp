/*
 * Runs a button's click list, whether a pointer click or a direct call of the reflected `Press`
 * asks for it, unless the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

ENG_REGISTER_COMPONENT(Button, "Button")

void Button::reflect(ComponentBuilder<Button>& r) {
    r.field("onClick", &Button::onClick_);
    r.method("Press", &Button::Press);
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::CheckContent(std::vector<std::string>& problems) const { onClick_.CheckContent(problems); }

}  // namespace eng
