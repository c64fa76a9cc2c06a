/*
 * Tracks whether a press is held: a press counts only while the widget can be worked, but a
 * release or disabling always clears it.
 */
#include "engine/ui/Selectable.h"

namespace eng {

ENG_REGISTER_COMPONENT(Selectable, "Selectable")

void Selectable::reflect(ComponentBuilder<Selectable>& r) {
    r.field("interactable", &Selectable::interactable_);
    r.method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pointerDown_ = false; }

// Without this, a widget disabled in mid-press could come back still reading as pressed.
void Selectable::OnDisable() { pointerDown_ = false; }

}  // namespace eng
