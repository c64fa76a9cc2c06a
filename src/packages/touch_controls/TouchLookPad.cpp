/*
 * Turns a pointer drag into virtual axis values: a press stores the pointer and its position, each
 * Update feeds the movement since then, and release or disabling feeds zero.
 */
#include "packages/touch_controls/TouchLookPad.h"

#include "engine/input/Input.h"
#include "packages/touch_controls/PointerPosition.h"

namespace pkg {

ENG_REGISTER_COMPONENT(TouchLookPad, "TouchLookPad")

void TouchLookPad::reflect(eng::ComponentBuilder<TouchLookPad>& r) {
    r.field("horizontalAxis", &TouchLookPad::horizontalAxis)
        .field("verticalAxis", &TouchLookPad::verticalAxis)
        .field("sensitivity", &TouchLookPad::sensitivity);
}

void TouchLookPad::OnPointerDown(const eng::PointerEventData& e) {
    pressed_ = true;
    pointerId_ = e.pointerId;
    // Without this, the first Update would feed a jump from where the previous drag ended.
    last_ = e.position;
}

void TouchLookPad::OnPointerUp(const eng::PointerEventData&) {
    pressed_ = false;
    feed({0, 0});
}

void TouchLookPad::OnDisable() {
    if (pressed_) feed({0, 0});
    pressed_ = false;
}

void TouchLookPad::Update() {
    if (!pressed_) return;
    const auto p = pointerPosition(pointerId_);
    if (!p) {
        // `last_` stays, so a position that returns feeds the whole movement across the gap.
        feed({0, 0});
        return;
    }
    feed((*p - last_) * sensitivity);
    last_ = *p;
}

void TouchLookPad::feed(const eng::Vec2& v) {
    // An empty name leaves that axis unwritten.
    if (!horizontalAxis.empty()) eng::Input::SetVirtualAxis(horizontalAxis, v.x);
    if (!verticalAxis.empty()) eng::Input::SetVirtualAxis(verticalAxis, v.y);
}

}  // namespace pkg
