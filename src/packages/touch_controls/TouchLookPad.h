#pragma once
// An on-screen area for looking around: while a pointer that pressed it moves, the named virtual axes
// ("Mouse X", "Mouse Y") read its movement of the frame in pixels times `sensitivity`, and 0 otherwise.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace pkg {

class TouchLookPad : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
    ENG_COMPONENT(TouchLookPad, eng::Component)

    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f;

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    void feed(const eng::Vec2& v);
    bool pressed_ = false;
    int pointerId_ = -1;
    eng::Vec2 last_{0, 0};
};

}  // namespace pkg
