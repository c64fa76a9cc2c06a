#pragma once
// A component for the runner's tests that takes a drag and keeps its total movement.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

class AppDragPad : public eng::Component, public eng::BeginDragHandler, public eng::DragHandler, public eng::EndDragHandler {
    ENG_COMPONENT(AppDragPad, eng::Component)

    eng::Vec2 moved{0, 0};
    int begins = 0, ends = 0;

    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;
};
