#pragma once
// A hold button polled every frame: `Pressed` is true from a pointer-down on it to the next
// pointer-up. Pointers are not counted: the first release clears it.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class FixedButton : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
    ENG_COMPONENT(FixedButton, eng::Component)

    bool Pressed = false;

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
};
