#pragma once
// The turbo sound add-on on the first child of each engine-roar variant. Only its master volume is here
// so far: the car writes it from the stored engine-roar volume, and switches the turbo by activating or
// deactivating this object.
#include "engine/core/Component.h"

class TurboCharger_mobile : public eng::Component {
    ENG_COMPONENT(TurboCharger_mobile, eng::Component)

    float masterVolume = 1.0f;  // factor on every turbo volume
};
