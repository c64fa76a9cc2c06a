#pragma once
// Conversions between the engine's vector types and Bullet's, and rigid poses composed along the
// transform hierarchy. Poses are composed from each level's position, rotation and scale rather than
// through 4x4 matrices: the result is cheap, and reading the same hierarchy twice gives bit-identical
// values, which is what lets the physics world tell a moved object from an unmoved one.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

namespace eng::phys {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toGlm(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Position, rotation and (per-axis) scale of a frame.
struct Pose {
    Vec3 p{0, 0, 0};
    Quat q{1, 0, 0, 0};
    Vec3 s{1, 1, 1};

    friend bool operator==(const Pose&, const Pose&) = default;
};

// `local` expressed in the frame of `parent`.
inline Pose compose(const Pose& parent, const Pose& local) {
    return {parent.p + parent.q * (parent.s * local.p), parent.q * local.q, parent.s * local.s};
}

inline Pose localPose(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

// World pose of a transform.
inline Pose worldPose(const Transform& t) {
    Pose pose = localPose(t);
    for (const Transform* p = t.parent(); p; p = p->parent()) pose = compose(localPose(*p), pose);
    return pose;
}

// Pose of `t` in the unscaled frame of its ancestor `a` (a's scale still applies to the offsets and
// sizes below it). `a` may be `t` itself. When `a` is not an ancestor the world pose is returned.
inline Pose poseInAncestor(const Transform& t, const Transform& a) {
    Pose pose{Vec3(0), Quat(1, 0, 0, 0), Vec3(1)};
    const Transform* cur = &t;
    while (cur && cur != &a) {
        pose = compose(localPose(*cur), pose);
        cur = cur->parent();
    }
    if (cur == &a) pose = compose(Pose{Vec3(0), Quat(1, 0, 0, 0), worldPose(a).s}, pose);
    return pose;
}

// A rigid transform (no scale).
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }
inline btTransform rigid(const Pose& pose) { return toBt(pose.p, pose.q); }

inline Vec3 absVec(const Vec3& v) { return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

}  // namespace eng::phys
