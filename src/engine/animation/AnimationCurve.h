#pragma once
// A curve of keys (time, value, in-tangent, out-tangent). Between two keys the value follows the cubic
// Hermite spline of their values and tangents (tangents are slopes, value per unit of time); before
// the first key and after the last the curve holds the end values; a single key gives a constant and
// no key gives 0. Keys are kept in time order (AddKey sorts; a curve read from a file is expected in
// order, see isSorted).
//
// As a component field in a scene file:
//     "volumeCurve": { "keys": [ {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
//                                {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0} ] }
#include "engine/core/Reflection.h"

#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static void reflect(RecordBuilder<Keyframe>& r) {
        r.field("time", &Keyframe::time)
            .field("value", &Keyframe::value)
            .field("inTangent", &Keyframe::inTangent)
            .field("outTangent", &Keyframe::outTangent);
    }
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    float Evaluate(float time) const;

    // Inserts a key at its place in time order; returns its index.
    int AddKey(const Keyframe& k);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    int length() const { return static_cast<int>(keys.size()); }
    bool isSorted() const;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends (smooth start and stop).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    static void reflect(RecordBuilder<AnimationCurve>& r) { r.field("keys", &AnimationCurve::keys); }
};

}  // namespace eng
