#pragma once
// Sets the interface's drag threshold in proportion to the screen width, so that on a screen with many
// pixels a tap with a little finger movement is still a tap: on the first frame the event system of the
// object named "EventSystem" gets ceil(`screenPercent` % of the screen width) pixels.
#include "engine/core/Component.h"

class DragSensitivity : public eng::Component {
    ENG_COMPONENT(DragSensitivity, eng::Component)

    float screenPercent = 1.5f;  // percent of the screen width

    void Start() override;

    // The threshold in pixels for a screen `width` pixels wide.
    static int Limiar(float screenPercent, int width);
};
