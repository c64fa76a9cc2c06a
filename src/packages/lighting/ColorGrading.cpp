/*
 * Computes the camera's tint by moving from white towards the lookup texture's colour by the
 * contribution.
 */
#include "packages/lighting/ColorGrading.h"

#include <algorithm>
#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(ColorGrading, "ColorGrading")

void ColorGrading::reflect(eng::ComponentBuilder<ColorGrading>& r) {
    r.field("lookupTexture", &ColorGrading::lookupTexture).field("contribution", &ColorGrading::contribution);
}

eng::Color ColorGrading::tint() const {
    if (!lookupTexture) return eng::Color::white();
    const float k = std::isfinite(contribution) ? std::clamp(contribution, 0.0f, 1.0f) : 0.0f;
    const eng::Color c = lookupTexture->color();
    // A channel of 0.2 at contribution 0.25 gives 1 + (0.2 - 1) * 0.25 = 0.8. A channel that is
    // not finite counts as 1 and changes nothing.
    const auto mix = [k](float v) { return 1 + (std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f) - 1) * k; };
    return {mix(c.r), mix(c.g), mix(c.b), 1};
}

}  // namespace pkg
