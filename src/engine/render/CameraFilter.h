#pragma once
// A filter over what a camera shows. The front end multiplies the drawn scene (not the canvases) of
// the drawing camera by the product of its enabled filters' tints; white leaves the picture as it is.
// Packages derive their camera effects from it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class CameraFilter : public Component {
    ENG_COMPONENT(CameraFilter, Component)

    // The colour the picture is multiplied by (alpha unused).
    virtual Color tint() const { return Color::white(); }
};

}  // namespace eng
