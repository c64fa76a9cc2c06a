/*
 * Turns pointer positions into a movement per frame: the press stores the pointer's id and
 * position, and each Update subtracts the stored position from the current one.
 */
#include "workshop_ui/FixedTouchField.h"

#include "packages/touch_controls/PointerPosition.h"

ENG_REGISTER_COMPONENT(FixedTouchField, "FixedTouchField")

void FixedTouchField::reflect(eng::ComponentBuilder<FixedTouchField>& r) {
    r.field("TouchDist", &FixedTouchField::TouchDist)
        .field("PointerOld", &FixedTouchField::PointerOld)
        .field("pointerId", &FixedTouchField::pointerId)
        .field("Pressed", &FixedTouchField::Pressed);
}

void FixedTouchField::OnPointerDown(const eng::PointerEventData& e) {
    Pressed = true;
    pointerId = e.pointerId;
    PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(const eng::PointerEventData&) { Pressed = false; }

void FixedTouchField::Update() {
    if (!Pressed) {
        TouchDist = {0, 0};
        return;
    }
    const auto p = pkg::pointerPosition(pointerId);
    if (!p) {
        TouchDist = {0, 0};
        return;
    }
    // Moving from (100, 50) to (104, 47) gives (4, -3); the new position must then be stored, or
    // the next frame would count this movement again.
    TouchDist = *p - PointerOld;
    PointerOld = *p;
}
