#pragma once
// Wheels stepped on plain Bullet the way the engine steps its own: the same exact ray test (boxes met
// exactly, other shapes through Bullet's test) and the same wheel model (engine/physics/WheelModel.h),
// without the engine's bookkeeping around them (reading the objects for changes, writing poses back,
// triggers). The physics benchmarks set this against the engine's world: the difference is what the
// bookkeeping costs.
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/WheelModel.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rawwheels {

// A wheel as a game on plain Bullet keeps it: where its ray starts and which way it points in its
// body's centre-of-mass frame, its settings and its share of the body's weight.
struct Wheel {
    btVector3 top, up, forward;
    eng::phys::WheelParams params;
    float sprung = 0, share = 0.25f, forceHeight = 0;
    int group = -1, mask = -1;
    float spin = 0;
};

// The closest hit along a wheel's ray, skipping the wheel's own body and triggers: boxes (standalone or
// in a compound) get the exact slab test as the broad phase offers them, other shapes go through
// Bullet's ray test.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    WheelRay(const btVector3& a, const btVector3& b, const btCollisionObject* s, int group, int mask)
        : ClosestRayResultCallback(a, b), self(s) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        m_collisionFilterGroup = group;
        m_collisionFilterMask = mask;
    }
    void offer(const btCollisionObject* o, btScalar fraction, const btVector3& n) {
        if (fraction >= m_closestHitFraction || fraction <= 0) return;
        m_closestHitFraction = fraction;
        m_collisionObject = o;
        m_hitNormalWorld = n;
        m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) ||
            !ClosestRayResultCallback::needsCollision(proxy))
            return false;
        auto* me = const_cast<WheelRay*>(this);
        return eng::phys::rayBoxes(
            *o, m_rayFromWorld, m_rayToWorld, [](int) { return true; },
            [&](int, btScalar fraction, const btVector3& n) { me->offer(o, fraction, n); });
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (eng::phys::isBoxShape(eng::phys::hitShape(*r.m_collisionObject, child))) return m_closestHitFraction;  // met exactly above
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        offer(r.m_collisionObject, r.m_hitFraction, n);
        return m_closestHitFraction;
    }
};

// One step of a body's wheels: a ray each, the suspension and tyre forces on the body (and against the
// body under a wheel), the spin. A sleeping body keeps its wheels unless one of them drives.
inline void step(btCollisionWorld& world, btRigidBody& rb, std::vector<Wheel>& wheels, float gravity, float dt) {
    using namespace eng::phys;
    if (rb.getActivationState() == ISLAND_SLEEPING) {
        if (std::none_of(wheels.begin(), wheels.end(), [](const Wheel& w) { return w.params.motorTorque != 0; })) return;
        rb.activate(true);
    }
    const btTransform& t = rb.getWorldTransform();
    const btVector3 com = rb.getCenterOfMassPosition();
    for (Wheel& w : wheels) {
        const float radius = wheelRadius(w.params), travel = suspensionTravel(w.params);
        const btVector3 top = t * w.top, up = t.getBasis() * w.up;
        const float length = travel + radius;
        WheelRay ray(top, top - up * length, &rb, w.group, w.mask);
        world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
        if (!ray.hasHit()) {
            w.spin = freeSpin(w.params, w.spin, dt);
            continue;
        }
        const float compression = travel - (ray.m_closestHitFraction * length - radius);
        const btVector3 n = ray.m_hitNormalWorld.normalized();
        const btVector3 arm = ray.m_hitPointWorld - com;
        btVector3 vel = rb.getVelocityInLocalPoint(arm);
        btRigidBody* ground = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
        if (ground) vel -= ground->getVelocityInLocalPoint(ray.m_hitPointWorld - ground->getCenterOfMassPosition());

        btVector3 fwd = t.getBasis() * w.forward;
        fwd -= n * fwd.dot(n);
        fwd = fwd.length2() > 1e-12f ? fwd.normalized() : t.getBasis() * w.forward;
        const btVector3 side = n.cross(fwd).normalized();
        const float vx = vel.dot(fwd), vy = vel.dot(side);

        const float load = suspensionLoad(w.params, w.sprung, gravity, compression, -vel.dot(up));
        auto massAlong = [&](const btVector3& d) {
            const btVector3 ad = arm.cross(d);
            const float inv = rb.getInvMass() + ad.dot(rb.getInvInertiaTensorWorld() * ad);
            return inv > 0 ? w.share / inv : 0.0f;
        };
        const TyreForce tyre = tyreForce(w.params, vx, vy, load, massAlong(fwd) * 0.9f, massAlong(side) * 0.9f, dt);
        w.spin = groundSpin(w.params, w.spin, vx, tyre, dt);
        const btVector3 force = n * load + fwd * tyre.longitudinal + side * tyre.lateral;
        rb.applyForce(force, ray.m_hitPointWorld + up * w.forceHeight - com);
        if (ground && !ground->isStaticOrKinematicObject() && ground->isActive())
            ground->applyForce(-force, ray.m_hitPointWorld - ground->getCenterOfMassPosition());
    }
}

}  // namespace rawwheels
