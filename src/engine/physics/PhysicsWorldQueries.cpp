// Scene queries: ray casts, shape sweeps and penetration tests, filtered by layer, trigger and rig.
#include "engine/physics/PhysicsWorldInternal.h"

#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/Physics.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {

using namespace phys;

// ============================================================== queries

namespace {

// Bullet needs finite ray ends, so rayOf uses this length for a negative or non-finite distance.
// Anything farther is not hit.
constexpr float kUnlimitedCast = 10000.0f;

// The collider a Bullet hit names: the standalone object's slot, or the compound child's.
ColliderSlot* hitSlot(const btCollisionObject* o, int childIndex) {
    if (kindOf(o) != KindBody) return colliderSlotOf(o);
    // Relies on every body object having a compound shape, whose children carry their collider
    // slots as user pointers.
    auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    // An index of -1 means the hit came without shape info. The null result is then refused by
    // slotAccepted.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderSlot*>(compound->getChildShape(childIndex)->getUserPointer());
}

// The coarse test, made once per Bullet object before its shapes are looked at. A body's children
// can differ in layer, so slotAccepted checks each collider again.
bool objectAccepted(const PhysicsWorld::CastFilter& f, const btCollisionObject* o, const btBroadphaseProxy* proxy) {
    if (o == f.ignoreObject) return false;
    int k = kindOf(o);
    if (k == KindTrigger && !f.hitTriggers) return false;
    if (k == KindCapsule && f.ignoreCapsules) return false;
    if (proxy && (proxy->m_collisionFilterGroup & f.layerMask) == 0) return false;
    if (f.ignoreRig) {
        if (k == KindBody) {
            // A body belongs to the ignored rig when its own transform is that rig; other objects
            // carry the rig in their slot.
            if (&bodySlotOf(o)->body->transform() == f.ignoreRig) return false;
        } else if (colliderSlotOf(o)->rig == f.ignoreRig) {
            return false;
        }
    }
    return true;
}

bool slotAccepted(const PhysicsWorld::CastFilter& f, const ColliderSlot* s) {
    if (!s) return false;
    // Masking with 31 keeps the shift within 32 bits. Layer 3 gives bit 8, so a mask of 8 accepts
    // it and a mask of 4 does not.
    if (((1u << (s->layer & 31)) & static_cast<uint32_t>(f.layerMask)) == 0) return false;
    if (f.ignoreRig && s->rig == f.ignoreRig) return false;
    return true;
}

void fillHit(RaycastHit& hit, const ColliderSlot* s, const Vec3& point, const Vec3& normal, float distance) {
    hit.point = point;
    float len = glm::length(normal);
    // A zero normal cannot be normalized, so it becomes straight up rather than NaN.
    hit.normal = len > 0 ? normal / len : Vec3(0, 1, 0);
    hit.distance = distance;
    hit.collider = Ref<Collider>(s->collider);
    // The rigidbody is filled in only for an owned child or trigger collider; for other roles it
    // stays empty.
    hit.rigidbody = (s->owner && (s->role == Role::Child || s->role == Role::Trigger)) ? Ref<Rigidbody>(s->owner->body) : Ref<Rigidbody>();
}

// The collider slot a ray hit belongs to when the cast's filter takes it (and the hit is ahead of the
// origin), else nullptr.
ColliderSlot* acceptedRayHit(const PhysicsWorld::CastFilter& filter, const btCollisionWorld::LocalRayResult& r) {
    // For a compound, Bullet passes the child's index in the triangle index field.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* s = hitSlot(r.m_collisionObject, child);
    // A hit at fraction 0 means that the ray starts at or inside the shape, and is dropped.
    return slotAccepted(filter, s) && r.m_hitFraction > 0 ? s : nullptr;
}

btVector3 rayHitNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorld) {
    // Bullet may report the normal in the object's own space; the basis alone turns it to world
    // space, since a direction has no position.
    return normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

// Collects ray hits. Boxes, which make most of a town and every car body, are tested here exactly:
// Bullet's GJK ray test misses thin slabs now and then (a road 1 cm thick) and its normals wander by
// degrees, which would push a standing wheel sideways. Other shapes go through Bullet's test.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::CastFilter& filter;
    btVector3 from, to;
    RayCollector(const PhysicsWorld::CastFilter& f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {
        // The GJK ray test is exact on large convex shapes; the default one is off by millimetres to centimetres.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // The common end of both paths: boxes arrive from needsCollision, other shapes from
    // addSingleResult.
    virtual void offer(ColliderSlot* s, btScalar fraction, const btVector3& normal, const btCollisionObject* o) = 0;

    // Does more than filter: the object's boxes are tested and offered right here, and the result
    // tells Bullet whether to run its own test on the object as well.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!objectAccepted(filter, o, proxy)) return false;
        // Bullet declares this callback const, but offering a hit changes the collector.
        auto* self = const_cast<RayCollector*>(this);
        return rayBoxes(
            *o, from, to, [&](int child) { return slotAccepted(filter, hitSlot(o, child)); },
            [&](int child, btScalar fraction, const btVector3& n) { self->offer(hitSlot(o, child), fraction, n, o); });
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderSlot* s = acceptedRayHit(filter, r);
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // Box hits are skipped because needsCollision has already offered them. Otherwise a body
        // that mixes boxes with other shapes would report its boxes twice, the second time with
        // the less exact normal.
        if (s && !isBoxShape(hitShape(*r.m_collisionObject, child))) offer(s, r.m_hitFraction, rayHitNormal(r, normalInWorld), r.m_collisionObject);
        // Bullet goes on with this fraction as its cut-off. ClosestRay lowers it with each nearer
        // hit, while AllRays leaves it alone so that farther hits still arrive.
        return m_closestHitFraction;
    }
};

struct ClosestRay : RayCollector {
    ColliderSlot* slot = nullptr;
    btVector3 normal;
    using RayCollector::RayCollector;
    void offer(ColliderSlot* s, btScalar fraction, const btVector3& n, const btCollisionObject* o) override {
        // On a tie the hit found first stays.
        if (fraction >= m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        m_collisionObject = o;
        slot = s;
        normal = n;
    }
};

// Keeps one hit per collider, the nearest, in the order found; raycastAll sorts them afterwards.
struct AllRays : RayCollector {
    struct Hit {
        ColliderSlot* slot;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;
    using RayCollector::RayCollector;
    void offer(ColliderSlot* s, btScalar fraction, const btVector3& n, const btCollisionObject* o) override {
        m_collisionObject = o;
        for (auto& h : hits)
            if (h.slot == s) {
                // A collider offered at 0.6 and then at 0.4 ends up with the hit at 0.4.
                if (fraction < h.fraction) h = {s, float(fraction), n};
                return;
            }
        hits.push_back({s, float(fraction), n});
    }
};

// Keeps the nearest hit of a swept shape that faces the motion. `blockInitial` decides whether a
// shape touched at the very start counts.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::CastFilter& filter;
    btVector3 direction;
    bool blockInitial;
    ColliderSlot* slot = nullptr;
    btVector3 normal, point;
    ClosestSweep(const PhysicsWorld::CastFilter& f, const btVector3& dir, bool block) : filter(f), direction(dir), blockInitial(block) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectAccepted(filter, static_cast<const btCollisionObject*>(proxy->m_clientObject), proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = hitSlot(r.m_hitCollisionObject, child);
        if (!slotAccepted(filter, s)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Only the sign matters, so the direction need not be normalized. Without this test a
        // shape resting against a wall could not be swept away from it.
        if (n.dot(direction) >= 0) return m_closestHitFraction;            // moving away from it
        if (r.m_hitFraction <= 0 && !blockInitial) return m_closestHitFraction;  // started inside it
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        slot = s;
        normal = n;
        // Bullet gives a sweep's hit point in world space despite the field's name, so it is not
        // transformed like the normal.
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

struct PenetrationTest : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::CastFilter& filter;
    const btCollisionObject* probe;
    std::vector<PhysicsWorld::Penetration>& out;
    PenetrationTest(const PhysicsWorld::CastFilter& f, const btCollisionObject* p, std::vector<PhysicsWorld::Penetration>& o)
        : filter(f), probe(p), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && objectAccepted(filter, o, proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int, int) override {
        // Negative distance is overlap; shapes that just touch are not reported.
        if (cp.getDistance() >= 0) return 0;
        // Bullet may hand over the probe as either object of the pair, so the side is worked out
        // for each contact.
        bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeIsA ? w1 : w0;
        // Inside a compound the wrapper holds the child shape, so the slot is read from the shape
        // and not from the object.
        auto* s = static_cast<const ColliderSlot*>(other->getCollisionShape()->getUserPointer());
        if (!slotAccepted(filter, s)) return 0;
        // The normal on B points from B towards A.
        Vec3 n = toGlm(cp.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
        // The normal now points from the other collider towards the probe, and the depth is
        // positive: a distance of -0.02 gives 0.02. Each contact point adds an entry, so one
        // collider can appear several times.
        out.push_back({n, -cp.getDistance()});
        return 0;
    }
};

}  // namespace

namespace {

// A ray as cast: its unit direction and length, and its ends for Bullet. None when there is nothing to
// cast (no direction, no length, no Bullet world yet); a negative or infinite distance casts as far as
// the world reaches.
struct Ray {
    Vec3 d;
    float dist;
    btVector3 a, b;
};
std::optional<Ray> rayOf(const btDiscreteDynamicsWorld* world, const Vec3& from, const Vec3& dir, float maxDistance) {
    const float len = glm::length(dir);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(len > 1e-8f) || !std::isfinite(len) || !world) return std::nullopt;
    const Vec3 d = dir / len;
    const float dist = (maxDistance < 0 || !std::isfinite(maxDistance)) ? kUnlimitedCast : maxDistance;
    if (!(dist > 0)) return std::nullopt;
    // The direction's length does not affect the reach: (0,0,2) with a maximum distance of 5 ends
    // 5 units along Z.
    return Ray{d, dist, toBt(from), toBt(from + d * dist)};
}

}  // namespace

// Returns whether something was hit; `hit` and `slot` are optional and stay untouched on a miss.
bool PhysicsWorld::raycast(const Vec3& from, const Vec3& dir, float maxDistance, const CastFilter& f, RaycastHit* hit,
                           ColliderSlot** slot) {
    const std::optional<Ray> ray = rayOf(world_.get(), from, dir, maxDistance);
    if (!ray) return false;
    ClosestRay cb(f, ray->a, ray->b);
    world_->rayTest(ray->a, ray->b, cb);
    if (!cb.slot) return false;
    // The fraction runs along the whole ray, so 0.2 of a 50 unit cast is a distance of 10.
    const float at = ray->dist * cb.m_closestHitFraction;
    if (hit) fillHit(*hit, cb.slot, from + ray->d * at, toGlm(cb.normal), at);
    if (slot) *slot = cb.slot;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& from, const Vec3& dir, float maxDistance, const CastFilter& f) {
    std::vector<RaycastHit> out;
    const std::optional<Ray> ray = rayOf(world_.get(), from, dir, maxDistance);
    if (!ray) return out;
    AllRays cb(f, ray->a, ray->b);
    world_->rayTest(ray->a, ray->b, cb);
    // Bullet and the box test report hits in no useful order, so they are put nearest first.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    for (auto& h : cb.hits) {
        RaycastHit r;
        const float at = ray->dist * h.fraction;
        fillHit(r, h.slot, from + ray->d * at, toGlm(h.normal), at);
        out.push_back(std::move(r));
    }
    return out;
}

// Moves the shape in a straight line without turning it. Asking for `fraction` also changes which
// hits count, because it switches on blocking by shapes touched at the start. Both outputs stay
// untouched on a miss.
bool PhysicsWorld::sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to, const CastFilter& f, RaycastHit* hit,
                         float* fraction) {
    Vec3 delta = to - from;
    if (!(glm::length(delta) > 1e-7f) || !world_) return false;
    btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
    // Casts from the character controller stop at what they already touch; scene queries skip it.
    ClosestSweep cb(f, toBt(delta), fraction != nullptr);
    world_->convexSweepTest(&shape, a, b, cb);
    if (!cb.slot) return false;
    float frac = std::max(0.0f, float(cb.m_closestHitFraction));
    if (fraction) *fraction = frac;
    if (hit) fillHit(*hit, cb.slot, toGlm(cb.point), toGlm(cb.normal), glm::length(delta) * frac);
    return true;
}

// The contacts go straight into the returned list, unsorted and unmerged.
std::vector<PhysicsWorld::Penetration> PhysicsWorld::penetrations(btCollisionObject& probe, const CastFilter& f) {
    std::vector<Penetration> out;
    if (!world_) return out;
    PenetrationTest cb(f, &probe, out);
    world_->contactTest(&probe, cb);
    return out;
}

namespace {

// The world's shapes as the capsule sweeps see them (CapsuleSweep.h).
struct NearShapes : btBroadphaseAabbCallback {
    const PhysicsWorld::CastFilter& filter;
    std::vector<RoundShape>& out;
    NearShapes(const PhysicsWorld::CastFilter& f, std::vector<RoundShape>& o) : filter(f), out(o) {}

    // Adds a box, sphere or capsule in world space and tags it with its slot; other shape types
    // add nothing.
    void add(const btCollisionShape& shape, const btTransform& t, ColliderSlot* slot, bool moving) {
        const btVector3& o = t.getOrigin();
        const btMatrix3x3& m = t.getBasis();
        const Vec3 origin = toGlm(o);
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                // The columns of the basis are the shape's own axes in world space.
                const glm::mat3 axes(toGlm(m.getColumn(0)), toGlm(m.getColumn(1)), toGlm(m.getColumn(2)));
                out.push_back(RoundShape::box(origin, axes, toGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin())));
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE: out.push_back(RoundShape::sphere(origin, static_cast<const btSphereShape&>(shape).getRadius())); break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(shape);
                // The half height leaves out the round ends. A Y capsule at the origin with half
                // height 0.5 and radius 0.3 becomes a segment from -0.5 to 0.5 on Y, 1.6 tall in
                // all.
                const Vec3 half = toGlm(m.getColumn(c.getUpAxis())) * c.getHalfHeight();
                out.push_back(RoundShape::capsule(origin - half, origin + half, c.getRadius()));
                break;
            }
            // Must return rather than break, or the lines below would tag the entry added before,
            // or read the back of an empty list.
            default: return;
        }
        out.back().slot = slot;
        out.back().onBody = moving;
    }

    // Returns true even for refused objects, so that the broadphase search goes on to the next.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!objectAccepted(filter, o, proxy)) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
            ColliderSlot* s = colliderSlotOf(o);
            // Anything other than a static collider is marked as moving, even when it is not part
            // of a body.
            if (slotAccepted(filter, s)) add(*shape, o->getWorldTransform(), s, kindOf(o) != KindStatic);
            return true;
        }
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            ColliderSlot* s = hitSlot(o, i);
            // A child's transform is relative to its compound, so it is combined with the object's
            // to get the world pose.
            if (slotAccepted(filter, s)) add(*compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), s, true);
        }
        return true;
    }
};

}  // namespace

// Replaces the contents of `out`, leaving it empty when there is no world. The search compares
// bounds of whole objects, so a compound near the box lists all its accepted children, even those
// outside it. Callers get candidates, not proven overlaps.
void PhysicsWorld::nearShapes(const Vec3& lo, const Vec3& hi, const CastFilter& f, std::vector<RoundShape>& out) {
    out.clear();
    if (!world_) return;
    NearShapes cb(f, out);
    world_->getBroadphase()->aabbTest(toBt(lo), toBt(hi), cb);
}

}  // namespace eng
