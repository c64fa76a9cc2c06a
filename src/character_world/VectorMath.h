#pragma once
// Small vector helpers of the on-foot character's movement, camera and animation.
#include "engine/core/Math.h"

namespace TrqCharacter {

struct VectorMath {
    VectorMath() = delete;

    // The vector with its vertical component replaced by `y`.
    static eng::Vec3 WithY(const eng::Vec3& v, float y) { return {v.x, y, v.z}; }
    // Component-wise product.
    static eng::Vec3 Multiply(const eng::Vec3& v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
    // Maps `value` linearly from [inMin, inMax] to [outMin, outMax], without clamping.
    static float Remap(float value, float inMin, float inMax, float outMin, float outMax) {
        return outMin + (outMax - outMin) * (value - inMin) / (inMax - inMin);
    }
    // The unit vector along `v`; zero for a vector too short to have a direction (never NaN).
    static eng::Vec3 Normalized(const eng::Vec3& v);
    // `v` normalised only when it is longer than 1 (inputs of length 0..1 keep their length).
    static eng::Vec3 ClampedToUnit(const eng::Vec3& v);
    // `current` moved towards `target` by at most `maxDelta`, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
};

}  // namespace TrqCharacter
