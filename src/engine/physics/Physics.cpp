/*
 * Static front for the current engine's PhysicsWorld, keeping no state of its own. A cast syncs
 * that world first, packs the layer mask and trigger choice into a CastFilter, then leaves the
 * search to raycast, raycastAll or sweep. Gravity and layer calls go straight to the world without
 * a sync.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace eng {

namespace {
PhysicsWorld::CastFilter filterFor(int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld::CastFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide;
    return f;
}
}  // namespace

Transform* RaycastHit::transform() const {
    if (Rigidbody* b = rigidbody.get()) return &b->transform();
    if (Collider* c = collider.get()) return &c->transform();
    // Both handles are empty, as in a default-constructed hit, so callers must check for null.
    return nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = PhysicsWorld::current();
    w.sync();
    return w.raycast(origin, direction, maxDistance, filterFor(layerMask, triggers), nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld& w = PhysicsWorld::current();
    w.sync();
    return w.raycast(origin, direction, maxDistance, filterFor(layerMask, triggers), &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld& w = PhysicsWorld::current();
    w.sync();
    return w.raycastAll(origin, direction, maxDistance, filterFor(layerMask, triggers));
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = PhysicsWorld::current();
    w.sync();
    float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length is rejected along with a zero one; the
    // division below relies on it.
    if (!(len > 1e-8f) || !std::isfinite(len)) return false;
    // Unlimited means 10000 units here: the default -1, infinity and NaN all end up there.
    float dist = (maxDistance < 0 || !std::isfinite(maxDistance)) ? 10000.0f : maxDistance;
    if (dist <= 0) return false;
    // A negative radius counts by its size, and zero becomes 1e-4 so the sphere keeps some extent.
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    // Dividing by the length makes reach independent of it: direction (0, 0, 2) with dist 5 ends 5
    // units along z, not 10.
    return w.sweep(sphere, origin, origin + direction / len * dist, filterFor(layerMask, triggers), &hit, nullptr);
}

Vec3 Physics::gravity() { return PhysicsWorld::current().gravity(); }
void Physics::setGravity(const Vec3& g) { PhysicsWorld::current().setGravity(g); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::current().ignoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // layersCollide wraps its indices with & 31, so without this check layer 32 would answer for
    // layer 0.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !PhysicsWorld::current().layersCollide(layer1, layer2);
}

void Physics::SyncTransforms() { PhysicsWorld::current().sync(); }

}  // namespace eng
