/*
 * Turns pointer positions over a UI rectangle into a stick reading and passes it to named virtual
 * axes. Press and drag share read, while release and disable send zero straight to set, which
 * writes input_ and the axes together.
 */
#include "packages/touch_controls/FixedJoystick.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace pkg {

ENG_REGISTER_COMPONENT(FixedJoystick, "FixedJoystick")

void FixedJoystick::reflect(eng::ComponentBuilder<FixedJoystick>& r) {
    r.field("handleRange", &FixedJoystick::handleRange)
        .field("deadZone", &FixedJoystick::deadZone)
        .field("horizontalAxis", &FixedJoystick::horizontalAxis)
        .field("verticalAxis", &FixedJoystick::verticalAxis)
        .field("input", &FixedJoystick::input_);
}

void FixedJoystick::OnPointerDown(const eng::PointerEventData& e) { read(e.position); }
void FixedJoystick::OnDrag(const eng::PointerEventData& e) { read(e.position); }
void FixedJoystick::OnPointerUp(const eng::PointerEventData&) { set({0, 0}); }
// A stick hidden while held lets go; one nobody touches leaves the axes to their other sources.
void FixedJoystick::OnDisable() {
    if (input_ != eng::Vec2(0, 0)) set({0, 0});
}

void FixedJoystick::read(const eng::Vec2& screenPoint) {
    auto* rt = GetComponent<eng::RectTransform>();
    if (!rt) return;
    const eng::Rect r = rt->screenRect();
    const eng::Vec2 radius = r.size() * 0.5f * handleRange;
    // An empty rectangle or a handleRange of 0 would divide by zero below; the previous reading
    // then stands.
    if (radius.x <= 0 || radius.y <= 0) return;
    // With a radius of 100, a pointer 30 right and 40 up reads (0.3, 0.4), length 0.5; one 150
    // right reads 1.5 and is shortened to 1.
    eng::Vec2 v = (screenPoint - r.center()) / radius;
    const float len = glm::length(v);
    if (len > 1) v /= len;
    // A cut-off without rescaling: at deadZone 0.2 a length of 0.19 becomes 0 and 0.21 stays 0.21.
    if (len < deadZone) v = {0, 0};
    set(v);
}

void FixedJoystick::set(const eng::Vec2& v) {
    input_ = v;
    if (!horizontalAxis.empty()) eng::Input::SetVirtualAxis(horizontalAxis, v.x);
    if (!verticalAxis.empty()) eng::Input::SetVirtualAxis(verticalAxis, v.y);
}

}  // namespace pkg
