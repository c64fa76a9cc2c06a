#pragma once
// Hue, saturation and value, each 0..1, and the standard hexcone conversion to and from red, green
// and blue. A colour whose hue (grey) or saturation (black) cannot be read from its channels keeps
// the hue and saturation it is converted next to, so a picker's square and hue bar do not jump when
// the player drags through grey or black.
#include "engine/core/Math.h"

namespace pkg {

struct HsvColor {
    float h = 0, s = 0, v = 0;

    friend constexpr bool operator==(const HsvColor&, const HsvColor&) = default;

    // The channels of `c` (alpha is not part of it). Where `c` has no hue (or, black, no saturation),
    // those of `previous` stay.
    static HsvColor FromRgb(const eng::Color& c, const HsvColor& previous);
    static HsvColor FromRgb(const eng::Color& c) { return FromRgb(c, HsvColor{}); }
    // Red, green and blue of this colour, with `alpha`. A hue of 1 is the same as 0.
    eng::Color ToRgb(float alpha = 1.0f) const;
};

}  // namespace pkg
