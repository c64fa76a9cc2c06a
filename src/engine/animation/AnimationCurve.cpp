/*
 * Evaluates a keyed curve and builds a few common ones. Evaluate settles the cases without a
 * segment first (no key, one key, a time outside the keys), so the search after them has a key on
 * both sides. It relies on the keys being in time order, which AddKey keeps if they already are.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

float AnimationCurve::Evaluate(float time) const {
    const size_t n = keys.size();
    if (n == 0) return 0;
    if (n == 1 || !(time > keys.front().time)) return keys.front().value;  // also a NaN time
    if (time >= keys.back().time) return keys.back().value;
    // The segment [k0, k1] with k0.time <= time < k1.time.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (!(dt > 0)) return k1.value;
    // A non-finite tangent holds the left value over the segment (a step).
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // The basis runs over s in 0..1, so the tangents, slopes per unit of time, are scaled by dt.
    // EaseInOut from 0 to 1 gives h01 = 0.5 halfway.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& k) {
    // upper_bound puts a key after existing ones of equal time.
    auto it = std::upper_bound(keys.begin(), keys.end(), k.time, [](float t, const Keyframe& x) { return t < x.time; });
    it = keys.insert(it, k);
    return static_cast<int>(it - keys.begin());
}

bool AnimationCurve::isSorted() const {
    return std::is_sorted(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}}); }

}  // namespace eng
