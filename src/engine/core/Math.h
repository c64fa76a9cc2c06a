#pragma once
// Vector, rotation and colour types shared by the whole engine and the game.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// An RGBA colour of four single-precision floats, as the game stores and applies them.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static Color Lerp(const Color& a, const Color& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

inline Quat quatIdentity() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), as the content files give them.
inline Quat quatFromEulerDegrees(const Vec3& deg) {
    Vec3 r = glm::radians(deg);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

inline Vec3 eulerDegreesFromQuat(const Quat& q) {
    // Inverse of quatFromEulerDegrees (Y * X * Z order).
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = sx < -1 ? -1 : (sx > 1 ? 1 : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return glm::degrees(Vec3(x, y, z));
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace eng
