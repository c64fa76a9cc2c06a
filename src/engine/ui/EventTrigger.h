#pragma once
// Runs binding lists when the pointer goes down or up on its object: a press-and-hold control (a
// pedal held down) that a click list cannot express. The lists are read from content like a
// button's "onClick" (EventBinding.h), take no event value, and run while the component is enabled
// and its object active, as every pointer handler does.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/WidgetEvent.h"

namespace eng {

class EventTrigger : public Component, public PointerDownHandler, public PointerUpHandler {
    ENG_COMPONENT(EventTrigger, Component)

    EventTrigger() {
        onPointerDown_.setOwner(*this, "onPointerDown");
        onPointerUp_.setOwner(*this, "onPointerUp");
    }

    WidgetEvent<>& onPointerDown() { return onPointerDown_; }
    WidgetEvent<>& onPointerUp() { return onPointerUp_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    WidgetEvent<> onPointerDown_;
    WidgetEvent<> onPointerUp_;
};

}  // namespace eng
