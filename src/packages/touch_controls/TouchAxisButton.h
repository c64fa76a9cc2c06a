#pragma once
// An on-screen button that holds a named virtual axis ("Vertical") at `value` while a pointer presses
// it, and back at 0 on release: the pedals and steering arrows of the touch-screen driving controls.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace pkg {

class TouchAxisButton : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
    ENG_COMPONENT(TouchAxisButton, eng::Component)

    std::string axisName;
    float value = 1;

    bool pressed() const { return held_; }

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void OnDisable() override;

private:
    void hold(bool on);
    bool held_ = false;
};

}  // namespace pkg
