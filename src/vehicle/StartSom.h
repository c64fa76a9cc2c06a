#pragma once
// Puts its own object onto the current car's chassis on its first frame (at the chassis' origin), so a
// sound system part placed in the scene rides with the car. Without a car, or a car without a chassis,
// it stays where it is.
#include "engine/core/Component.h"

class StartSom : public eng::Component {
    ENG_COMPONENT(StartSom, eng::Component)

    void Start() override;
};
