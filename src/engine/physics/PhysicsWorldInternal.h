#pragma once
// What the physics world's own source files share: how a Bullet collision object names the slot it
// stands for, and a few constants. Nothing outside src/engine/physics/PhysicsWorld*.cpp includes it.
#include "engine/physics/PhysicsWorld.h"

namespace eng::phys {

constexpr float kFriction = 0.6f;

inline int kindOf(const btCollisionObject* o) { return o->getUserIndex(); }
inline ColliderSlot* colliderSlotOf(const btCollisionObject* o) {
    return kindOf(o) == KindBody ? nullptr : static_cast<ColliderSlot*>(o->getUserPointer());
}
inline BodySlot* bodySlotOf(const btCollisionObject* o) {
    return kindOf(o) == KindBody ? static_cast<BodySlot*>(o->getUserPointer()) : nullptr;
}

inline btTransform inverse(const Pose& p) { return rigid(p).inverse(); }

}  // namespace eng::phys
