/*
 * Converts between RGB and HSV by splitting the hue circle into six sectors. FromRgb starts from
 * the previous value and overwrites only what the channels determine, while ToRgb clamps its
 * inputs and mixes the channels for the sector it lands in.
 */
#include "packages/color_picker/HsvColor.h"

#include <algorithm>
#include <cmath>

namespace pkg {

HsvColor HsvColor::FromRgb(const eng::Color& c, const HsvColor& previous) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float chroma = hi - lo;
    HsvColor out = previous;
    out.v = hi;
    if (hi <= 0) return out;  // black: hue and saturation stay
    out.s = chroma / hi;
    if (chroma <= 0) return out;  // grey: hue stays
    float sector;
    // The largest channel picks a third of the circle, and the difference of the other two places
    // the hue within it. Adding 6 before the remainder keeps reds leaning to blue positive: (1, 0,
    // 0.5) gives -0.5, then 5.5, a hue of about 0.917.
    if (hi == c.r) sector = std::fmod((c.g - c.b) / chroma + 6.0f, 6.0f);
    else if (hi == c.g) sector = (c.b - c.r) / chroma + 2.0f;
    else sector = (c.r - c.g) / chroma + 4.0f;
    out.h = sector / 6.0f;
    if (out.h >= 1.0f) out.h -= 1.0f;
    return out;
}

eng::Color HsvColor::ToRgb(float alpha) const {
    const float hue = std::clamp(h, 0.0f, 1.0f), sat = std::clamp(s, 0.0f, 1.0f), val = std::clamp(v, 0.0f, 1.0f);
    const float sector = hue >= 1.0f ? 0.0f : hue * 6.0f;
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    // p is the lowest channel, q falls across a sector and t rises. Hue 1/12 at full saturation
    // and value has sector 0.5, so i is 0 and t is 0.5, giving orange (1, 0.5, 0).
    const float p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    switch (i) {
        case 0: return {val, t, p, alpha};
        case 1: return {q, val, p, alpha};
        case 2: return {p, val, t, alpha};
        case 3: return {p, q, val, alpha};
        case 4: return {t, p, val, alpha};
        default: return {val, p, q, alpha};
    }
}

}  // namespace pkg
