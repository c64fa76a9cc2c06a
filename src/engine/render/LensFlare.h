#pragma once
// A lens flare drawn where its object is seen from the camera: brightness and colour. The enabled flag
// switches it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class LensFlare : public Component {
    ENG_COMPONENT(LensFlare, Component)

    float brightness = 1;
    Color color = Color::white();
    float fadeSpeed = 3;
};

}  // namespace eng
