#pragma once
// The light engine sound that every engine-roar variant of a car carries. Only its master volume is
// here so far: the car writes it from the stored engine-roar volume when it applies a roar.
#include "engine/core/Component.h"

class Motorvoz_mobile : public eng::Component {
    ENG_COMPONENT(Motorvoz_mobile, eng::Component)

    float masterVolume = 1.0f;  // factor on every layer's volume
};
