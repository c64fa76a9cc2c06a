#pragma once
// An on-screen button that holds a named virtual button ("Jump") down while a pointer presses it.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace pkg {

class TouchButton : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
    ENG_COMPONENT(TouchButton, eng::Component)

    std::string buttonName;

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void OnDisable() override;

private:
    bool held_ = false;
};

}  // namespace pkg
