#pragma once
// A colour-grading effect on a camera: the picture is graded by a lookup texture, or left as it is
// when there is none. Textures carry no pixels here, so the grade is the lookup texture's colour,
// blended in by `contribution` (0 none, 1 all).
#include "engine/render/CameraFilter.h"
#include "engine/render/Texture.h"

namespace pkg {

class ColorGrading : public eng::CameraFilter {
    ENG_COMPONENT(ColorGrading, eng::CameraFilter)

    const eng::Texture* lookupTexture = nullptr;
    float contribution = 1;

    void SetLookupTexture(const eng::Texture* t) { lookupTexture = t; }
    eng::Color tint() const override;
};

}  // namespace pkg
