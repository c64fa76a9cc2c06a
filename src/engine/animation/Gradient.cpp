#include "engine/animation/Gradient.h"

#include <algorithm>

namespace eng {
namespace {

// Index pair and blend factor of the keys around t in a list that may be unsorted: the key at or
// before t with the latest time, and the key at or after t with the earliest time.
template <class K, class Get, class Lerp>
auto sample(const std::vector<K>& keys, float t, GradientMode mode, Get get, Lerp lerp) -> decltype(get(keys[0])) {
    const K* before = nullptr;
    const K* after = nullptr;
    for (const K& k : keys) {
        if (k.time <= t && (!before || k.time >= before->time)) before = &k;
        if (k.time >= t && (!after || k.time < after->time)) after = &k;
    }
    if (mode == GradientMode::Fixed) return get(after ? *after : *before);
    if (!before) return get(*after);
    if (!after) return get(*before);
    float span = after->time - before->time;
    if (span <= 0) return get(*after);
    return lerp(get(*before), get(*after), (t - before->time) / span);
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = clamp01(t);
    if (!(t == t)) t = 0;  // NaN
    Color c = Color::white();
    if (!colorKeys.empty()) {
        c = sample(colorKeys, t, mode, [](const GradientColorKey& k) { return k.color; },
                   [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
    }
    float a = 1;
    if (!alphaKeys.empty()) {
        a = sample(alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
                   [](float x, float y, float f) { return x + (y - x) * f; });
    }
    return Color(c.r, c.g, c.b, a);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

}  // namespace eng
