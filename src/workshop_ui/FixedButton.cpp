/*
 * Turns pointer events into a state: each handler just overwrites the flag, so repeated presses
 * change nothing.
 */
#include "workshop_ui/FixedButton.h"

ENG_REGISTER_COMPONENT(FixedButton, "FixedButton")

void FixedButton::reflect(eng::ComponentBuilder<FixedButton>& r) { r.field("Pressed", &FixedButton::Pressed); }

void FixedButton::OnPointerDown(const eng::PointerEventData&) { Pressed = true; }

void FixedButton::OnPointerUp(const eng::PointerEventData&) { Pressed = false; }
