#pragma once
// Conversions between the engine's vector types and Bullet's, and rigid poses composed along the
// transform hierarchy. Poses are composed from each level's position, rotation and scale rather than
// through 4x4 matrices: the result is cheap, and reading the same hierarchy twice gives bit-identical
// values, which is what lets the physics world tell a moved object from an unmoved one.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <algorithm>
#include <cmath>
#include <utility>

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

// The exact hit of the segment from `from` to `to` on a box posed at `t`: the entry fraction and the
// face's normal. A segment starting inside the box, like Bullet's own test, does not hit it.
inline bool rayBox(const btTransform& t, const btBoxShape& box, const btVector3& from, const btVector3& to, btScalar& fraction,
                   btVector3& normal) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btVector3 a = t.invXform(from), d = t.invXform(to) - a;
    btScalar enter = 0, exit = 1, sign = 0;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        btScalar face = -1;  // entering through the -h face when moving up the axis
        if (t0 > t1) {
            std::swap(t0, t1);
            face = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = face;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (axis < 0) return false;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    fraction = enter;
    normal = t.getBasis() * n;
    return true;
}

inline bool isBoxShape(const btCollisionShape* shape) { return shape->getShapeType() == BOX_SHAPE_PROXYTYPE; }

// The shape a ray hit names: a compound's child, or the object's own shape.
inline const btCollisionShape* hitShape(const btCollisionObject& o, int child) {
    const btCollisionShape* shape = o.getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return shape;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    return child >= 0 && child < compound->getNumChildShapes() ? compound->getChildShape(child) : shape;
}

// Meets the boxes of a collision object (its own box, or a compound's boxes) along the segment exactly:
// `hit(child, fraction, normal)` for each box hit that `take(child)` accepts, child -1 for a lone box.
// Returns whether the object also has shapes that are not boxes, for Bullet's own ray test.
template <class Take, class Hit>
bool rayBoxes(const btCollisionObject& o, const btVector3& from, const btVector3& to, Take take, Hit hit) {
    const btCollisionShape* shape = o.getCollisionShape();
    btScalar fraction;
    btVector3 n;
    if (isBoxShape(shape)) {
        if (take(-1) && rayBox(o.getWorldTransform(), *static_cast<const btBoxShape*>(shape), from, to, fraction, n)) hit(-1, fraction, n);
        return false;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    bool others = false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!isBoxShape(child)) {
            others = true;
            continue;
        }
        if (take(i) && rayBox(o.getWorldTransform() * compound->getChildTransform(i), *static_cast<const btBoxShape*>(child), from, to,
                              fraction, n))
            hit(i, fraction, n);
    }
    return others;
}

}  // namespace eng::phys
