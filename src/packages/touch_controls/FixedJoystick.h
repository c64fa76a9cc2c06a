#pragma once
// An on-screen stick fixed in place: pressing and dragging inside its rectangle gives an input vector
// of length 0..1 (the pointer's offset from the centre over `handleRange` times half the rectangle),
// back to zero on release. With axis names set it also holds those virtual axes at its reading, so
// code that polls "Horizontal" and "Vertical" sees the stick.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace pkg {

class FixedJoystick : public eng::Component,
                      public eng::PointerDownHandler,
                      public eng::DragHandler,
                      public eng::PointerUpHandler {
    ENG_COMPONENT(FixedJoystick, eng::Component)

    float handleRange = 1;
    float deadZone = 0;  // readings shorter than this are 0
    std::string horizontalAxis;  // virtual axes fed with the reading ("" for none)
    std::string verticalAxis;

    eng::Vec2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void OnDisable() override;

private:
    void read(const eng::Vec2& screenPoint);
    void set(const eng::Vec2& v);
    eng::Vec2 input_{0, 0};
};

}  // namespace pkg
