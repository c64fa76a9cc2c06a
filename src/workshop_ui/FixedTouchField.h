#pragma once
// An invisible area for looking around, polled every frame: `TouchDist` is how far (screen pixels)
// the pointer that pressed it moved since the previous frame, zero while it is not pressed.
//
// The pressing finger is followed by its finger id, so when another finger lifts and the touch list
// shifts, the field still reads its own finger; when its own finger is gone it reads no movement
// rather than a jump to some other pointer. The mouse (a negative pointer id) reads the mouse
// position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

class FixedTouchField : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
    ENG_COMPONENT(FixedTouchField, eng::Component)

    eng::Vec2 TouchDist{0, 0};
    eng::Vec2 PointerOld{0, 0};
    bool Pressed = false;

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void Update() override;

private:
    int pointerId = -1;
};
