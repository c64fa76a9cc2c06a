#pragma once
// The dashboard's headlight button: each press steps the headlights of the active player vehicle
// (CarController::CycleHeadlights: off -> low beam -> low and high beam -> off). Nothing without an
// active player vehicle. It takes presses itself, or through a button's click list ("Press").
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace pkg {

class HeadlightButton : public eng::Component, public eng::PointerClickHandler {
    ENG_COMPONENT(HeadlightButton, eng::Component)

    void Press();
    void OnPointerClick(const eng::PointerEventData& e) override;
};

}  // namespace pkg
