#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Changes.h"

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <numbers>

namespace eng {

using namespace phys;

namespace {

std::unique_ptr<EngineSystem> makeWorld(Engine& e) { return std::make_unique<PhysicsWorld>(e); }
[[maybe_unused]] const bool registered = (Engine::registerSystem(100, &makeWorld), true);

constexpr float kFriction = 0.6f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kComTolerance = 1e-5f;
constexpr float kUnlimitedCast = 10000.0f;

int kindOf(const btCollisionObject* o) { return o->getUserIndex(); }
ColliderSlot* colliderSlotOf(const btCollisionObject* o) {
    return kindOf(o) == KindBody ? nullptr : static_cast<ColliderSlot*>(o->getUserPointer());
}
BodySlot* bodySlotOf(const btCollisionObject* o) {
    return kindOf(o) == KindBody ? static_cast<BodySlot*>(o->getUserPointer()) : nullptr;
}

// Pairs for the narrow phase: never triggers (they are tested after the step), at least one dynamic
// body, and layers that collide.
struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        int k0 = kindOf(o0), k1 = kindOf(o1);
        if (k0 == KindTrigger || k1 == KindTrigger) return false;
        bool dyn0 = k0 == KindBody && !o0->isStaticOrKinematicObject();
        bool dyn1 = k1 == KindBody && !o1->isStaticOrKinematicObject();
        if (!dyn0 && !dyn1) return false;
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) && (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    }
};

// Layer matrix between the child shapes of compounds (the broad phase only sees whole bodies).
bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* sa = static_cast<const ColliderSlot*>(a->getUserPointer());
    auto* sb = static_cast<const ColliderSlot*>(b->getUserPointer());
    if (!sa || !sb || sa->world != sb->world) return true;
    return sa->world->layersCollide(sa->layer, sb->layer);
}

// Bullet's linear damping is a factor per second: v *= (1 - d)^dt. The engine's drag removes
// drag * dt of the velocity each step.
float dampingFromDrag(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0;
    float keep = 1.0f - drag * dt;
    if (keep <= 0) return 1;
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

float shapeVolume(const Collider::ShapeDesc& s) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (s.kind) {
        case Collider::ShapeDesc::Box: return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case Collider::ShapeDesc::Sphere: return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
        case Collider::ShapeDesc::Capsule: {
            float cyl = std::max(0.0f, s.height - 2 * s.radius);
            return pi * s.radius * s.radius * cyl + 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
        }
        default: return 0;
    }
}

btTransform inverse(const Pose& p) { return rigid(p).inverse(); }

// An angle brought back into -2 pi .. 2 pi (a wheel turns less than a revolution per step).
float wrapAngle(float a) {
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    if (a > turn) a -= turn;
    else if (a < -turn) a += turn;
    return std::isfinite(a) ? a : 0.0f;
}

Pose poseFromBt(const btTransform& t) {
    Pose p;
    p.p = toGlm(t.getOrigin());
    p.q = glm::normalize(toGlm(t.getRotation()));
    return p;
}

// Sets a transform's world position and rotation through its parent's pose (the inverse of worldPose).
void setWorldPose(Transform& t, const Vec3& p, const Quat& q) {
    Transform* parent = t.parent();
    if (!parent) {
        t.setLocalPosition(p);
        t.setLocalRotation(q);
        return;
    }
    Pose pp = worldPose(*parent);
    Quat inv = glm::inverse(pp.q);
    Vec3 lp = inv * (p - pp.p);
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    t.setLocalPosition(Vec3(div(lp.x, pp.s.x), div(lp.y, pp.s.y), div(lp.z, pp.s.z)));
    t.setLocalRotation(glm::normalize(inv * q));
}

// The collider a Bullet hit names: the standalone object's slot, or the compound child's.
ColliderSlot* hitSlot(const btCollisionObject* o, int childIndex) {
    if (kindOf(o) != KindBody) return colliderSlotOf(o);
    auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderSlot*>(compound->getChildShape(childIndex)->getUserPointer());
}

bool objectAccepted(const PhysicsWorld::CastFilter& f, const btCollisionObject* o, const btBroadphaseProxy* proxy) {
    if (o == f.ignoreObject) return false;
    int k = kindOf(o);
    if (k == KindTrigger && !f.hitTriggers) return false;
    if (k == KindCapsule && f.ignoreCapsules) return false;
    if (proxy && (proxy->m_collisionFilterGroup & f.layerMask) == 0) return false;
    if (f.ignoreRig) {
        if (k == KindBody) {
            if (&bodySlotOf(o)->body->transform() == f.ignoreRig) return false;
        } else if (colliderSlotOf(o)->rig == f.ignoreRig) {
            return false;
        }
    }
    return true;
}

bool slotAccepted(const PhysicsWorld::CastFilter& f, const ColliderSlot* s) {
    if (!s) return false;
    if (((1u << (s->layer & 31)) & static_cast<uint32_t>(f.layerMask)) == 0) return false;
    if (f.ignoreRig && s->rig == f.ignoreRig) return false;
    return true;
}

void fillHit(RaycastHit& hit, const ColliderSlot* s, const Vec3& point, const Vec3& normal, float distance) {
    hit.point = point;
    float len = glm::length(normal);
    hit.normal = len > 0 ? normal / len : Vec3(0, 1, 0);
    hit.distance = distance;
    hit.collider = Ref<Collider>(s->collider);
    hit.rigidbody = (s->owner && (s->role == Role::Child || s->role == Role::Trigger)) ? Ref<Rigidbody>(s->owner->body) : Ref<Rigidbody>();
}

}  // namespace

// ============================================================== lifetime

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(toBt(gravity_));
    // Static objects are kept out of the per-step bounding-box update; the world updates them itself
    // when they move.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<OverlapFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    collides_.fill(0xffffffffu);
    gCompoundChildShapePairCallback = &childPairAllowed;
    gCompoundCompoundChildShapePairCallback = &childPairAllowed;
}

PhysicsWorld::~PhysicsWorld() {
    // Components unregister when they are disabled, which the engine does before it drops its systems;
    // anything still here is detached so that it holds no dangling pointer.
    for (auto& j : joints_) {
        dropJoint(*j);
        if (j->joint) {
            j->joint->slot_ = nullptr;
            j->joint->world_ = nullptr;
        }
    }
    for (auto& c : colliders_) {
        unplaceCollider(*c);
        if (c->object && c->objectInWorld) world_->removeCollisionObject(c->object.get());
        c->collider->slot_ = nullptr;
        c->collider->world_ = nullptr;
    }
    for (auto& b : bodies_) {
        removeBodyFromWorld(*b);
        b->body->slot_ = nullptr;
        b->body->world_ = nullptr;
    }
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
}

PhysicsWorld& PhysicsWorld::current() {
    auto* w = Engine::current().system<PhysicsWorld>();
    if (!w) throw std::logic_error("the engine has no physics world");
    return *w;
}

// ============================================================== registration

void PhysicsWorld::addCollider(Collider& c) {
    if (c.slot_) return;
    auto s = std::make_unique<ColliderSlot>();
    s->world = this;
    s->collider = &c;
    s->transform = &c.transform();
    s->gameObject = &c.gameObject();
    s->serial = nextSerial_++;
    s->isWheel = dynamic_cast<WheelCollider*>(&c) != nullptr;
    if (auto* cc = dynamic_cast<CharacterController*>(&c)) {
        s->isCapsule = true;
        s->participates = cc->detectCollisions();
        ++bodyEpoch_;  // colliders below it now move with it
    }
    c.slot_ = s.get();
    c.world_ = this;
    if (s->isWheel) wheels_.push_back(s.get());
    if (s->isCapsule) capsules_.push_back(s.get());
    colliders_.push_back(std::move(s));
    markCollidersDirty();
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    unplaceCollider(*s);
    if (s->isCapsule) ++bodyEpoch_;
    std::erase(wheels_, s);
    std::erase(capsules_, s);
    std::erase(triggers_, s);
    c.slot_ = nullptr;
    c.world_ = nullptr;
    std::erase_if(colliders_, [s](const auto& p) { return p.get() == s; });
    markCollidersDirty();
}

void PhysicsWorld::participationChanged(Collider& c) {
    if (c.slot_) markCollidersDirty();
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.slot_) return;
    auto s = std::make_unique<BodySlot>();
    s->world = this;
    s->body = &b;
    s->serial = nextSerial_++;
    b.slot_ = s.get();
    b.world_ = this;
    bodies_.push_back(std::move(s));
    ++bodyEpoch_;
    markCollidersDirty();
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    BodySlot* s = b.slot_;
    if (!s) return;
    dropJointsOf(*s);
    for (auto& c : colliders_) {
        if (c->owner != s) continue;
        if (c->role == Role::Child) c->role = Role::None;  // its shape leaves with the compound below
        else unplaceCollider(*c);
        c->owner = nullptr;
        c->resolved = false;
    }
    s->children.clear();
    removeBodyFromWorld(*s);
    b.velocity_ = Vec3(0);
    b.angularVelocity_ = Vec3(0);
    b.slot_ = nullptr;
    b.world_ = nullptr;
    std::erase_if(bodies_, [s](const auto& p) { return p.get() == s; });
    ++bodyEpoch_;
    markCollidersDirty();
}

void PhysicsWorld::addJoint(ConfigurableJoint& j) {
    if (j.slot_) return;
    auto s = std::make_unique<JointSlot>();
    s->joint = &j;
    j.slot_ = s.get();
    j.world_ = this;
    joints_.push_back(std::move(s));
    markCollidersDirty();
}

void PhysicsWorld::removeJoint(ConfigurableJoint& j) {
    JointSlot* s = j.slot_;
    if (!s) return;
    dropJoint(*s);
    j.slot_ = nullptr;
    j.world_ = nullptr;
    std::erase_if(joints_, [s](const auto& p) { return p.get() == s; });
}

BodySlot* PhysicsWorld::slotOf(const Rigidbody& b) const { return b.world_ == this ? b.slot_ : nullptr; }

Rigidbody* PhysicsWorld::findOwnerBody(const Transform& t) {
    for (const Transform* x = &t; x; x = x->parent())
        for (Rigidbody* rb : x->gameObject().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// ============================================================== settings

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    markCollidersDirty();
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::warn("Physics.IgnoreLayerCollision: layers {} and {} must be within 0..31", a, b);
        return;
    }
    uint32_t before = collides_[a];
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
    if (before == collides_[a]) return;
    // Broad-phase masks are taken when objects enter the world: re-enter everything.
    for (auto& c : colliders_)
        if (c->objectInWorld) {
            removeStandalone(*c);
            addStandalone(*c);
        }
    for (auto& b2 : bodies_) b2->rebuild = true;
    markCollidersDirty();
}

bool PhysicsWorld::layersCollide(int a, int b) const { return (collides_[a & 31] >> (b & 31)) & 1u; }
int PhysicsWorld::collisionMask(int layer) const { return static_cast<int>(collides_[layer & 31]); }

// ============================================================== sync

void PhysicsWorld::sync() {
    if (inStep_) return;
    inStep_ = true;
    // The colliders are re-read only after something they are built from may have changed: a watched
    // transform, a reflected write, a layer (eng::changes), a collider's setter or the set of bodies.
    // A collider too deep to keep its chain of parents is re-read every time.
    const bool standing = !collidersDirty_ && collidersSeen_ && changes::now() == seenChanges_ && bodyEpoch_ == seenBodyEpoch_ && !deepColliders_;
    if (!standing) {
        ++collidersRead_;
        deepColliders_ = false;
        for (size_t i = 0; i < colliders_.size(); ++i) {
            resolveCollider(*colliders_[i]);
            if (colliders_[i]->depth < 0 && colliders_[i]->resolved) deepColliders_ = true;
        }
        collidersSeen_ = true;
    }
    // Bodies and joints likewise, and after a setting of theirs (dirty_). A joint's frames follow its
    // bodies', which change only here.
    if (!standing || dirty_) {
        bool ordered = true;
        int lastDepth = -1;
        for (auto& b : bodies_) {
            syncBody(*b);
            if (b->depth < lastDepth) ordered = false;
            lastDepth = b->depth;
        }
        if (!ordered)
            std::stable_sort(bodies_.begin(), bodies_.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
        for (auto& j : joints_) syncJoint(*j);
    }
    dirty_ = collidersDirty_ = false;
    inStep_ = false;
    seenChanges_ = changes::now();
    seenBodyEpoch_ = bodyEpoch_;
}

void PhysicsWorld::resolveCollider(ColliderSlot& s) {
    Collider& c = *s.collider;
    const Transform& t = *s.transform;

    // Level geometry at the scene root is most of the world and seldom changes: compare what it is
    // built from directly.
    if (s.role == Role::Static && s.depth == 0 && s.resolved && s.bodyEpoch == bodyEpoch_ && !t.parent()) {
        if (t.localPosition() == s.pose.p && t.localRotation() == s.pose.q && t.localScale() == s.pose.s &&
            !c.isTrigger() && c.center() == s.center && (s.gameObject->layer() & 31) == s.layer &&
            c.shapeDesc(absVec(s.pose.s)) == s.desc)
            return;
    }

    // Owner: re-resolved when the hierarchy above the collider or the set of bodies changed.
    bool chainSame = s.resolved && s.bodyEpoch == bodyEpoch_;
    if (chainSame) {
        int i = 0;
        for (const Transform* x = t.parent(); x; x = x->parent(), ++i)
            if (i >= s.depth || s.ancestors[i] != x) {
                chainSame = false;
                break;
            }
        if (chainSame && i != s.depth) chainSame = false;
    }
    BodySlot* owner = s.owner;
    if (!chainSame) {
        owner = nullptr;
        const Transform* controller = nullptr;
        int depth = 0;
        for (const Transform* x = &t; x; x = x->parent()) {
            x->markWatched();
            if (x != &t) {
                if (depth < int(s.ancestors.size())) s.ancestors[depth] = x;
                ++depth;
            }
            if (!owner)
                for (Rigidbody* rb : x->gameObject().GetComponents<Rigidbody>())
                    if (rb->slot_ && rb->world_ == this) {
                        owner = rb->slot_;
                        break;
                    }
            if (!controller && !owner)
                for (CharacterController* cc : x->gameObject().GetComponents<CharacterController>())
                    if (cc->slot_ && cc->world_ == this) {
                        controller = x;
                        break;
                    }
        }
        s.depth = depth <= int(s.ancestors.size()) ? depth : -1;  // too deep to remember: resolved every time
        if (s.isCapsule) {
            owner = nullptr;  // a controller is moved by its own Move, never by a body
            controller = &t;
        }
        s.rig = owner ? &owner->body->transform() : controller;
        s.mover = s.rig != nullptr;
        s.bodyEpoch = bodyEpoch_;
        s.resolved = true;
    }

    if (chainSame && s.isWheel && s.role == Role::Wheel) {
        s.layer = s.gameObject->layer() & 31;  // a wheel has no shape to rebuild: its ray reads the layer
        return;
    }

    Role role = s.isWheel ? Role::Wheel : s.isCapsule ? Role::Capsule : c.isTrigger() ? Role::Trigger : owner ? Role::Child : Role::Static;
    bool participates = true;
    if (s.isCapsule) participates = static_cast<CharacterController&>(c).detectCollisions();
    int layer = s.gameObject->layer() & 31;
    // Wheels have no shape and are placed by their own step: they need no pose here.
    Pose pose = role == Role::Child ? poseInAncestor(t, owner->body->transform()) : role == Role::Wheel ? Pose{} : worldPose(t);
    Collider::ShapeDesc desc = role == Role::Wheel ? Collider::ShapeDesc{} : c.shapeDesc(absVec(pose.s));
    Vec3 center = c.center();

    bool placement = role != s.role || owner != s.owner || layer != s.layer || !(desc == s.desc) ||
                     participates != s.participates || (role != Role::Wheel && !s.shape);
    if (placement) {
        unplaceCollider(s);
        if (role != s.role || participates != s.participates) s.serial = nextSerial_++;  // contacts start afresh
        s.role = role;
        s.owner = owner;
        s.layer = layer;
        s.participates = participates;
        s.trigger = c.isTrigger();
        if (!(desc == s.desc) || !s.shape) {
            s.desc = desc;
            buildShape(s);
        }
        s.pose = pose;
        s.center = center;
        s.local = btTransform(btQuaternion::getIdentity(), toBt(pose.s * center));
        placeCollider(s);
        return;
    }
    if (pose == s.pose && center == s.center) return;
    s.pose = pose;
    s.center = center;
    s.local = btTransform(btQuaternion::getIdentity(), toBt(pose.s * center));
    switch (s.role) {
        case Role::Static:
        case Role::Trigger:
        case Role::Capsule:
            if (s.object) {
                s.object->setWorldTransform(standaloneTransform(s));
                if (s.objectInWorld) world_->updateSingleAabb(s.object.get());
            }
            break;
        case Role::Child: {
            BodySlot& b = *s.owner;
            if (b.rebuild || !b.compound) break;
            for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
                if (b.compound->getChildShape(i) == s.shape.get()) {
                    b.compound->updateChildTransform(i, inverse(b.com) * rigid(s.pose) * s.local, true);
                    if (b.inWorld) {
                        world_->updateSingleAabb(b.rb.get());
                        b.rb->activate();
                    }
                    break;
                }
            break;
        }
        default: break;
    }
}

void PhysicsWorld::buildShape(ColliderSlot& s) {
    s.shape.reset();
    const auto& desc = s.desc;
    switch (desc.kind) {
        case Collider::ShapeDesc::Box: {
            Vec3 he = glm::max(desc.halfExtents, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(he));
            box->setMargin(std::min(0.04f, 0.5f * std::min({he.x, he.y, he.z})));
            s.shape = std::move(box);
            break;
        }
        case Collider::ShapeDesc::Sphere: s.shape = std::make_unique<btSphereShape>(std::max(desc.radius, 1e-4f)); break;
        case Collider::ShapeDesc::Capsule: {
            float r = std::max(desc.radius, 1e-4f);
            float h = std::max(0.0f, desc.height - 2 * r);
            if (desc.axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (desc.axis == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else s.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        default: return;
    }
    s.shape->setUserPointer(&s);
}

btTransform PhysicsWorld::standaloneTransform(const ColliderSlot& s) const {
    if (s.role == Role::Capsule) {
        // Upright whatever the object's rotation.
        Vec3 c = s.pose.p + s.pose.q * (s.pose.s * s.center);
        return btTransform(btQuaternion::getIdentity(), toBt(c));
    }
    return rigid(s.pose) * s.local;
}

void PhysicsWorld::placeCollider(ColliderSlot& s) {
    switch (s.role) {
        case Role::Child:
            s.owner->children.push_back(&s);
            s.owner->rebuild = true;
            break;
        case Role::Static:
        case Role::Trigger:
        case Role::Capsule:
            if (s.role == Role::Trigger) triggers_.push_back(&s);
            addStandalone(s);
            break;
        default: break;
    }
}

void PhysicsWorld::unplaceCollider(ColliderSlot& s) {
    switch (s.role) {
        case Role::Child:
            if (s.owner) {
                BodySlot& b = *s.owner;
                removeBodyFromWorld(b);  // the compound changes; the body re-enters at the next sync
                if (b.compound)
                    for (int i = b.compound->getNumChildShapes() - 1; i >= 0; --i)
                        if (b.compound->getChildShape(i) == s.shape.get()) b.compound->removeChildShapeByIndex(i);
                std::erase(b.children, &s);
                b.rebuild = true;
                markCollidersDirty();
            }
            break;
        case Role::Static:
        case Role::Trigger:
        case Role::Capsule:
            removeStandalone(s);
            std::erase(triggers_, &s);
            break;
        default: break;
    }
    s.role = Role::None;
}

void PhysicsWorld::addStandalone(ColliderSlot& s) {
    if (!s.shape) return;
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s);
    int kind = s.role == Role::Trigger ? KindTrigger : s.role == Role::Capsule ? KindCapsule : KindStatic;
    o.setUserIndex(kind);
    int flags = kind == KindCapsule ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (kind == KindTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(kFriction);
    o.setWorldTransform(standaloneTransform(s));
    o.forceActivationState(ISLAND_SLEEPING);
    if (s.role == Role::Capsule && !s.participates) return;  // kept out of the world, still usable as a probe
    world_->addCollisionObject(&o, static_cast<int>(1u << s.layer), collisionMask(s.layer));
    s.objectInWorld = true;
}

void PhysicsWorld::removeStandalone(ColliderSlot& s) {
    if (s.object && s.objectInWorld) world_->removeCollisionObject(s.object.get());
    s.objectInWorld = false;
}

// ============================================================== bodies

void PhysicsWorld::syncBody(BodySlot& b) {
    Rigidbody& r = *b.body;
    if (r.isKinematic_ != b.kinematic) b.rebuild = true;
    if (!r.customCenterOfMass_ && r.centerOfMass_ != r.reportedCom_) r.customCenterOfMass_ = true;  // set through reflection
    if (r.customCenterOfMass_ != b.customCom) b.rebuild = true;
    if (r.customCenterOfMass_ && glm::length(r.centerOfMass_ - b.appliedCom) > kComTolerance) b.rebuild = true;

    int depth = 0;
    for (const Transform* x = r.transform().parent(); x; x = x->parent()) ++depth;
    b.depth = depth;

    if (b.rebuild) {
        rebuildBody(b);
        return;
    }
    applyBodySettings(b, false);
    Pose pose = worldPose(r.transform());
    if (pose.p != b.lastPose.p || pose.q != b.lastPose.q) teleport(b, pose);
    b.lastPose = pose;
}

void PhysicsWorld::computeMassProperties(BodySlot& b) {
    b.centroid = Vec3(0);
    b.principal = Quat(1, 0, 0, 0);
    b.unitInertia = Vec3(0.1f);  // a solid sphere of diameter 1, per kilogram
    if (b.children.empty()) return;

    float total = 0;
    for (auto* c : b.children) total += shapeVolume(c->desc);
    std::vector<float> weight(b.children.size());
    for (size_t i = 0; i < b.children.size(); ++i)
        weight[i] = total > 0 ? shapeVolume(b.children[i]->desc) / total : 1.0f / b.children.size();

    btVector3 centroid(0, 0, 0);
    std::vector<btTransform> frames(b.children.size());
    for (size_t i = 0; i < b.children.size(); ++i) {
        frames[i] = rigid(b.children[i]->pose) * b.children[i]->local;
        centroid += frames[i].getOrigin() * weight[i];
    }
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < b.children.size(); ++i) {
        btVector3 local;
        b.children[i]->shape->calculateLocalInertia(weight[i], local);
        const btMatrix3x3& rot = frames[i].getBasis();
        btMatrix3x3 j = rot.scaled(local) * rot.transpose();
        btVector3 d = frames[i].getOrigin() - centroid;
        float d2 = d.length2();
        btMatrix3x3 parallel(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                             -d.y() * d.x(), d2 - d.y() * d.y(), -d.y() * d.z(),  //
                             -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
        for (int r = 0; r < 3; ++r) tensor[r] += j[r] + parallel[r] * weight[i];
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    tensor.diagonalize(axes, btScalar(1e-5), 20);
    btQuaternion q;
    axes.getRotation(q);
    b.centroid = toGlm(centroid);
    b.principal = glm::normalize(toGlm(q));
    b.unitInertia = glm::max(Vec3(tensor[0][0], tensor[1][1], tensor[2][2]), Vec3(1e-6f));
}

void PhysicsWorld::rebuildBody(BodySlot& b) {
    Rigidbody& r = *b.body;
    bool existed = b.rb != nullptr;
    btVector3 oldComWorld(0, 0, 0), linVel(0, 0, 0), angVel(0, 0, 0);
    if (existed) {
        oldComWorld = b.rb->getCenterOfMassPosition();
        linVel = b.rb->getLinearVelocity();
        angVel = b.rb->getAngularVelocity();
    } else {
        linVel = toBt(r.velocity_);
        angVel = toBt(r.angularVelocity_);
    }
    removeBodyFromWorld(b);

    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);

    computeMassProperties(b);
    Pose objectPose = worldPose(r.transform());
    Pose com;
    b.customCom = r.customCenterOfMass_;
    if (b.customCom) {
        b.appliedCom = r.centerOfMass_;
        com.p = objectPose.s * r.centerOfMass_;
    } else {
        com.p = b.centroid;
        auto div = [](float a, float s) { return s != 0 ? a / s : a; };
        r.centerOfMass_ = Vec3(div(com.p.x, objectPose.s.x), div(com.p.y, objectPose.s.y), div(com.p.z, objectPose.s.z));
        r.reportedCom_ = r.centerOfMass_;
    }
    com.q = b.principal;
    if (!(com.p == b.com.p && com.q == b.com.q)) ++b.frameGeneration;
    b.com = com;

    b.layers = 0;
    b.layerMask = 0;
    btTransform toBody = inverse(b.com);
    for (auto* c : b.children) {
        b.compound->addChildShape(toBody * rigid(c->pose) * c->local, c->shape.get());
        b.layers |= static_cast<int>(1u << c->layer);
        b.layerMask |= collisionMask(c->layer);
    }
    if (b.children.empty()) {
        int l = r.gameObject().layer() & 31;
        b.layers = static_cast<int>(1u << l);
        b.layerMask = collisionMask(l);
    }

    btTransform world = rigid(objectPose) * rigid(b.com);
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get(), btVector3(1, 1, 1));
        info.m_friction = kFriction;
        info.m_startWorldTransform = world;
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(KindBody);
        b.rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    } else {
        b.rb->setCollisionShape(b.compound.get());
    }
    b.rb->setWorldTransform(world);
    b.rb->setInterpolationWorldTransform(world);

    b.kinematic = r.isKinematic_;
    int flags = b.rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    applyBodySettings(b, true);

    if (b.kinematic) {
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The centre of mass may have moved: keep the motion of the body's points.
        btVector3 newComWorld = world.getOrigin();
        if (existed) linVel += angVel.cross(newComWorld - oldComWorld);
        b.rb->setLinearVelocity(linVel);
        b.rb->setAngularVelocity(angVel);
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->setDeactivationTime(0);
    }
    b.posed = true;
    b.lastPose = objectPose;
    b.prevPose = b.currPose = objectPose;
    addBodyToWorld(b);
    b.rebuild = false;
    for (auto& j : joints_)
        if (j->applied.a == &b || j->applied.b == &b) j->built = false;  // frames follow the new body frame
}

void PhysicsWorld::applyBodySettings(BodySlot& b, bool force) {
    Rigidbody& r = *b.body;
    btRigidBody& rb = *b.rb;
    float mass = r.mass_;
    if (force || mass != b.mass) {
        b.mass = mass;
        if (!(mass > 0) || !std::isfinite(mass)) {
            log::warn("Rigidbody on '{}' has mass {}; using 0.001", r.gameObject().name(), mass);
            mass = 0.001f;
        }
        if (b.kinematic) {
            rb.setMassProps(0, btVector3(0, 0, 0));
            // setMassProps marks a massless body static; a kinematic body must stay kinematic.
            rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            rb.setMassProps(mass, toBt(b.unitInertia * mass));
        }
        rb.updateInertiaTensor();
    }
    if (force || r.drag_ != b.drag || r.angularDrag_ != b.angularDrag) {
        b.drag = r.drag_;
        b.angularDrag = r.angularDrag_;
        float dt = engine_.time().fixedDeltaTime;
        rb.setDamping(dampingFromDrag(r.drag_, dt), dampingFromDrag(r.angularDrag_, dt));
    }
    if (force || r.useGravity_ != b.useGravity || b.gravity != gravity_) {
        b.useGravity = r.useGravity_;
        b.gravity = gravity_;
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(r.useGravity_ && !b.kinematic ? toBt(gravity_) : btVector3(0, 0, 0));
    }
    if (force || !(r.constraints_ == b.constraints)) {
        b.constraints = r.constraints_;
        const auto& c = r.constraints_;
        btVector3 linear(c.freezePositionX ? 0 : 1, c.freezePositionY ? 0 : 1, c.freezePositionZ ? 0 : 1);
        btVector3 angular(c.freezeRotationX ? 0 : 1, c.freezeRotationY ? 0 : 1, c.freezeRotationZ ? 0 : 1);
        rb.setLinearFactor(linear);
        rb.setAngularFactor(angular);
        // The factors only filter what the solver and forces add: stop what already runs along a frozen axis.
        rb.setLinearVelocity(rb.getLinearVelocity() * linear);
        rb.setAngularVelocity(rb.getAngularVelocity() * angular);
    }
    b.maxAngularVelocity = r.maxAngularVelocity_;
}

void PhysicsWorld::addBodyToWorld(BodySlot& b) {
    if (b.inWorld || !b.rb) return;
    world_->addRigidBody(b.rb.get(), b.layers, b.layerMask);
    if (b.kinematic) b.rb->forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodySlot& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void PhysicsWorld::teleport(BodySlot& b, const Pose& objectPose) {
    btTransform t = rigid(objectPose) * rigid(b.com);
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    if (b.inWorld) world_->updateSingleAabb(b.rb.get());
    if (!b.kinematic) b.rb->activate(true);
    b.prevPose = b.currPose = objectPose;
}

void PhysicsWorld::applyKinematicTargets() {
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.hasTargetPosition && !b.hasTargetRotation) continue;
        Pose target = b.lastPose;
        if (b.hasTargetPosition) target.p = b.targetPosition;
        if (b.hasTargetRotation) target.q = glm::normalize(b.targetRotation);
        b.hasTargetPosition = b.hasTargetRotation = false;
        if (!b.inWorld) continue;
        if (b.kinematic) {
            // Only the pose moves: Bullet takes the kinematic velocity from the previous pose, so
            // bodies in the way are pushed.
            b.rb->setWorldTransform(rigid(target) * rigid(b.com));
            world_->updateSingleAabb(b.rb.get());
            setWorldPose(b.body->transform(), target.p, target.q);
        } else {
            teleport(b, target);
            setWorldPose(b.body->transform(), target.p, target.q);
        }
        b.lastPose = worldPose(b.body->transform());
    }
}

void PhysicsWorld::writeBack() {
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.inWorld || b.kinematic) continue;
        btRigidBody& rb = *b.rb;
        if (rb.getActivationState() == ISLAND_SLEEPING) {
            b.prevPose = b.currPose;
            continue;
        }
        if (b.maxAngularVelocity > 0) {
            btVector3 w = rb.getAngularVelocity();
            float len = w.length();
            if (len > b.maxAngularVelocity) rb.setAngularVelocity(w * (b.maxAngularVelocity / len));
        }
        Pose p = poseFromBt(rb.getWorldTransform() * inverse(b.com));
        setWorldPose(b.body->transform(), p.p, p.q);
    }
    // Read back once every body is written, so that nested bodies see their parents' new poses.
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.inWorld) continue;
        Pose now = worldPose(b.body->transform());
        if (!b.kinematic && b.rb->getActivationState() != ISLAND_SLEEPING) {
            b.prevPose = b.currPose;
            b.currPose = now;
        }
        b.lastPose = now;
    }
}

void PhysicsWorld::refreshTriggerPoses() {
    auto refresh = [&](ColliderSlot& s) {
        if (!s.mover || !s.object) return;
        Pose pose = worldPose(s.collider->transform());
        if (pose == s.pose) return;
        s.pose = pose;
        s.local = btTransform(btQuaternion::getIdentity(), toBt(pose.s * s.center));
        s.object->setWorldTransform(standaloneTransform(s));
        if (s.objectInWorld) world_->updateSingleAabb(s.object.get());
    };
    for (ColliderSlot* s : triggers_) refresh(*s);
    for (ColliderSlot* s : capsules_)
        if (s->role == Role::Capsule) refresh(*s);
}

// ============================================================== joints

void PhysicsWorld::dropJoint(JointSlot& j) {
    if (j.constraint) {
        world_->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.built = false;
}

void PhysicsWorld::dropJointsOf(const BodySlot& b) {
    for (auto& j : joints_)
        if (j->applied.a == &b || j->applied.b == &b) {
            dropJoint(*j);
            j->applied = JointConfig{};
        }
}

void PhysicsWorld::syncJoint(JointSlot& js) {
    ConfigurableJoint& j = *js.joint;
    Rigidbody* ra = j.body();
    Rigidbody* rbB = j.connectedBody();
    BodySlot* a = ra ? slotOf(*ra) : nullptr;
    BodySlot* b = rbB ? slotOf(*rbB) : nullptr;

    JointConfig cfg;
    cfg.connected = j.connectedBody_.id();
    if (!rbB) cfg.connected = ObjectId{};
    cfg.a = a;
    cfg.b = b;
    cfg.genA = a ? a->frameGeneration : 0;
    cfg.genB = b ? b->frameGeneration : 0;
    cfg.anchor = j.anchor_;
    cfg.connectedAnchor = j.connectedAnchor_;
    cfg.axis = j.axis_;
    cfg.secondaryAxis = j.secondaryAxis_;
    cfg.motions = {int(j.xMotion_), int(j.yMotion_), int(j.zMotion_), int(j.angularXMotion_), int(j.angularYMotion_), int(j.angularZMotion_)};
    cfg.limits = {j.linearLimit_.limit, j.lowAngularXLimit_.limit, j.highAngularXLimit_.limit, j.angularYLimit_.limit, j.angularZLimit_.limit};
    cfg.bounce = {j.linearLimit_.bounciness, j.lowAngularXLimit_.bounciness, j.highAngularXLimit_.bounciness,
                  j.angularYLimit_.bounciness, j.angularZLimit_.bounciness};
    cfg.enableCollision = j.enableCollision_;
    if (js.built && cfg == js.applied) return;

    dropJoint(js);
    js.built = true;
    if (!cfg.connected) js.restFor = ObjectId{};  // a later connection configures itself afresh
    if (!a || !b || !a->rb || !b->rb) {
        js.applied = cfg;
        return;
    }
    if (a == b) {
        if (!(js.applied.a == a && js.applied.b == b)) log::warn("ConfigurableJoint on '{}' is connected to its own body; it does nothing", j.gameObject().name());
        js.applied = cfg;
        return;
    }

    // Joint axes: X along `axis`, Y along `secondaryAxis` made perpendicular.
    Vec3 x = glm::length(j.axis_) > 1e-6f ? glm::normalize(j.axis_) : Vec3(1, 0, 0);
    Vec3 y = j.secondaryAxis_ - x * glm::dot(x, j.secondaryAxis_);
    if (glm::length(y) < 1e-6f) y = std::fabs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    Vec3 z = glm::cross(x, y);
    Quat axes = glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));

    Pose pa = worldPose(ra->transform());
    Pose pb = worldPose(rbB->transform());
    if (js.restFor != cfg.connected) {
        if (j.autoConfigureConnectedAnchor_) {
            Vec3 worldAnchor = pa.p + pa.q * (pa.s * j.anchor_);
            Vec3 l = glm::inverse(pb.q) * (worldAnchor - pb.p);
            auto div = [](float v, float s) { return s != 0 ? v / s : v; };
            j.connectedAnchor_ = Vec3(div(l.x, pb.s.x), div(l.y, pb.s.y), div(l.z, pb.s.z));
            cfg.connectedAnchor = j.connectedAnchor_;
        }
        js.restInB = glm::normalize(glm::inverse(pb.q) * pa.q * axes);
        js.restFor = cfg.connected;
    }
    js.applied = cfg;

    btTransform frameA = inverse(a->com) * toBt(pa.s * j.anchor_, axes);
    btTransform frameB = inverse(b->com) * toBt(pb.s * j.connectedAnchor_, js.restInB);
    js.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->rb, *b->rb, frameA, frameB, RO_XYZ);
    btGeneric6DofSpring2Constraint& c = *js.constraint;

    // Free: lower above upper. Locked: both zero.
    auto range = [](JointMotion m, float lo, float hi, int axis, btGeneric6DofSpring2Constraint& con) {
        if (m == JointMotion::Locked) con.setLimit(axis, 0, 0);
        else if (m == JointMotion::Limited) con.setLimit(axis, lo, hi);
        else con.setLimit(axis, 1, -1);
    };
    float lin = std::fabs(j.linearLimit_.limit);
    range(j.xMotion_, -lin, lin, 0, c);
    range(j.yMotion_, -lin, lin, 1, c);
    range(j.zMotion_, -lin, lin, 2, c);
    constexpr float pi = std::numbers::pi_v<float>;
    float lowX = glm::radians(std::clamp(std::min(j.lowAngularXLimit_.limit, j.highAngularXLimit_.limit), -180.0f, 180.0f));
    float highX = glm::radians(std::clamp(std::max(j.lowAngularXLimit_.limit, j.highAngularXLimit_.limit), -180.0f, 180.0f));
    float limY = std::min(glm::radians(std::fabs(j.angularYLimit_.limit)), pi / 2 - 0.001f);
    float limZ = std::min(glm::radians(std::fabs(j.angularZLimit_.limit)), pi);
    range(j.angularXMotion_, lowX, highX, 3, c);
    range(j.angularYMotion_, -limY, limY, 4, c);
    range(j.angularZMotion_, -limZ, limZ, 5, c);
    for (int i = 0; i < 3; ++i) c.setBounce(i, std::clamp(j.linearLimit_.bounciness, 0.0f, 1.0f));
    c.setBounce(3, std::clamp(std::max(j.lowAngularXLimit_.bounciness, j.highAngularXLimit_.bounciness), 0.0f, 1.0f));
    c.setBounce(4, std::clamp(j.angularYLimit_.bounciness, 0.0f, 1.0f));
    c.setBounce(5, std::clamp(j.angularZLimit_.bounciness, 0.0f, 1.0f));
    for (int i = 0; i < 6; ++i) c.setParam(BT_CONSTRAINT_STOP_ERP, 0.6f, i);
    world_->addConstraint(&c, !j.enableCollision_);
    a->rb->activate(true);
    b->rb->activate(true);
}

// ============================================================== step

void PhysicsWorld::fixedStep(float dt) {
    sync();
    inStep_ = true;
    applyKinematicTargets();
    stepWheels(dt);
    world_->stepSimulation(dt, 0);
    ++steps_;
    // The bodies' own moves written back are no change the colliders need to see.
    const uint64_t beforeWriteBack = changes::now();
    writeBack();
    if (seenChanges_ == beforeWriteBack) seenChanges_ = changes::now();
    refreshTriggerPoses();
    for (ColliderSlot* c : capsules_)
        if (c->role == Role::Capsule && c->object) c->object->forceActivationState(ISLAND_SLEEPING);
    inStep_ = false;
    updateTriggers();
}

// ============================================================== triggers

namespace {

// Whether a trigger looks at a collision object at all: not at other triggers, not within its own rig,
// a trigger standing still only at things that move, and layers that collide.
bool triggerLooksAt(const PhysicsWorld& world, const ColliderSlot& trigger, const btCollisionObject* o, const btBroadphaseProxy* proxy) {
    if (o == trigger.object.get()) return false;
    int k = kindOf(o);
    if (k == KindTrigger) return false;  // triggers do not report each other
    if (k == KindBody) {
        if (trigger.rig && trigger.rig == &bodySlotOf(o)->body->transform()) return false;
    } else {
        const ColliderSlot* s = colliderSlotOf(o);
        if (!trigger.mover && !s->mover) return false;
        if (trigger.rig && trigger.rig == s->rig) return false;
    }
    return (proxy->m_collisionFilterGroup & world.collisionMask(trigger.layer)) != 0;
}

// A collider the trigger touches, unless the layers or the rig rule it out.
void noteTriggerHit(const PhysicsWorld& world, const ColliderSlot& trigger, const btCollisionShape* shape, std::vector<ColliderSlot*>& found) {
    auto* s = static_cast<ColliderSlot*>(shape->getUserPointer());
    if (!s || s == &trigger) return;
    if (!world.layersCollide(trigger.layer, s->layer)) return;
    if (trigger.rig && trigger.rig == s->rig) return;
    if (found.empty() || found.back() != s) found.push_back(s);
}

struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld& world;
    const ColliderSlot& trigger;
    std::vector<ColliderSlot*>& found;
    TriggerContacts(const PhysicsWorld& w, const ColliderSlot& t, std::vector<ColliderSlot*>& out) : world(w), trigger(t), found(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return triggerLooksAt(world, trigger, static_cast<const btCollisionObject*>(proxy->m_clientObject), proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == trigger.object.get() ? w1 : w0;
        noteTriggerHit(world, trigger, other->getCollisionShape(), found);
        return 0;
    }
};

// Boxes and spheres, which is what triggers and most colliders are, meet exactly and cheaply here; a
// general contact test builds Bullet's narrow phase afresh for every pair on every step.
struct Solid {
    int kind = 0;  // 1 box, 2 sphere, 0 anything else
    btTransform pose;
    btVector3 half;  // box half extents
    btScalar radius = 0;
};

Solid solidOf(const btCollisionShape* shape, const btTransform& pose) {
    Solid s;
    s.pose = pose;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        s.kind = 1;
        s.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        s.kind = 2;
        s.radius = static_cast<const btSphereShape*>(shape)->getRadius();
    }
    return s;
}

bool sphereMeetsBox(const btVector3& centre, btScalar radius, const Solid& box) {
    const btVector3 p = box.pose.invXform(centre);
    btVector3 q;
    for (int i = 0; i < 3; ++i) q[i] = std::clamp(p[i], -box.half[i], box.half[i]);
    return (p - q).length2() <= radius * radius;
}

// Separating axes: the six face normals and the nine edge crossings.
bool boxMeetsBox(const Solid& a, const Solid& b) {
    const btMatrix3x3& ba = a.pose.getBasis();
    const btMatrix3x3& bb = b.pose.getBasis();
    const btMatrix3x3 r = ba.transposeTimes(bb);  // b's axes in a's frame
    btMatrix3x3 ar;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ar[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);
    const btVector3 t = ba.transpose() * (b.pose.getOrigin() - a.pose.getOrigin());
    const btVector3& ha = a.half;
    const btVector3& hb = b.half;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j])
            return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
            const btScalar rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Whether two solids overlap or touch; nullopt when one of them is not a box or a sphere.
std::optional<bool> solidsMeet(const Solid& a, const Solid& b) {
    if (a.kind == 0 || b.kind == 0) return std::nullopt;
    if (a.kind == 2 && b.kind == 2) {
        const btScalar r = a.radius + b.radius;
        return (a.pose.getOrigin() - b.pose.getOrigin()).length2() <= r * r;
    }
    if (a.kind == 2) return sphereMeetsBox(a.pose.getOrigin(), a.radius, b);
    if (b.kind == 2) return sphereMeetsBox(b.pose.getOrigin(), b.radius, a);
    return boxMeetsBox(a, b);
}

// The objects whose bounds overlap the trigger's and that it looks at.
struct NearObjects : btBroadphaseAabbCallback {
    const PhysicsWorld& world;
    const ColliderSlot& trigger;
    std::vector<const btCollisionObject*>& out;
    NearObjects(const PhysicsWorld& w, const ColliderSlot& t, std::vector<const btCollisionObject*>& o) : world(w), trigger(t), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (triggerLooksAt(world, trigger, o, proxy)) out.push_back(o);
        return true;
    }
};

// The colliders a box or sphere trigger touches, found exactly; false (and `found` untouched) when the
// trigger or something near it has another shape, for the general test to handle.
bool exactTriggerHits(const PhysicsWorld& world, btCollisionWorld& bullet, const ColliderSlot& trigger,
                      std::vector<const btCollisionObject*>& near, std::vector<ColliderSlot*>& found) {
    const btCollisionObject* self = trigger.object.get();
    const Solid own = solidOf(self->getCollisionShape(), self->getWorldTransform());
    if (own.kind == 0) return false;
    btVector3 lo, hi;
    self->getCollisionShape()->getAabb(self->getWorldTransform(), lo, hi);
    near.clear();
    NearObjects nearby(world, trigger, near);
    bullet.getBroadphase()->aabbTest(lo, hi, nearby);
    const size_t before = found.size();
    // One shape of a nearby object, posed in the world; false when it is neither a box nor a sphere.
    auto test = [&](const btCollisionShape* shape, const btTransform& pose) {
        std::optional<bool> meet = solidsMeet(own, solidOf(shape, pose));
        if (meet && *meet) noteTriggerHit(world, trigger, shape, found);
        return meet.has_value();
    };
    for (const btCollisionObject* o : near) {
        const btCollisionShape* shape = o->getCollisionShape();
        bool exact = true;
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes() && exact; ++i)
                exact = test(compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i));
        } else {
            exact = test(shape, o->getWorldTransform());
        }
        if (!exact) {
            found.resize(before);
            return false;
        }
    }
    return true;
}

enum class TriggerEvent { Enter, Stay, Exit };

void callAll(GameObject& go, TriggerEvent e, Collider& other) {
    auto& comps = go.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        switch (e) {
            case TriggerEvent::Enter: c->OnTriggerEnter(other); break;
            case TriggerEvent::Stay: c->OnTriggerStay(other); break;
            case TriggerEvent::Exit: c->OnTriggerExit(other); break;
        }
        if (other.isDestroyed() || go.isDestroyed()) return;
    }
}

}  // namespace

void PhysicsWorld::updateTriggers() {
    if (triggers_.empty() && contacts_.empty()) return;
    std::vector<Contact>& now = contactScratch_;  // kept between steps: no allocation per step
    std::vector<ColliderSlot*>& found = foundScratch_;
    now.clear();
    // With nothing moved or edited since the last look (no body woke, no watched transform, reflected
    // write or collider edit), the overlaps are the ones already known: every one of them stays.
    const bool still = triggersSeen_ && changes::now() == triggersSeenChanges_ && colliderEdits_ == triggersSeenEdits_;
    triggersSeen_ = true;
    triggersSeenChanges_ = changes::now();
    triggersSeenEdits_ = colliderEdits_;
    if (still) now = contacts_;
    for (ColliderSlot* t : triggers_) {
        if (still) break;
        if (!t->objectInWorld) continue;
        found.clear();
        if (!exactTriggerHits(*this, *world_, *t, nearScratch_, found)) {
            TriggerContacts cb(*this, *t, found);
            world_->contactTest(t->object.get(), cb);
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (ColliderSlot* o : found) now.push_back({t->serial, o->serial, Ref<Collider>(t->collider), Ref<Collider>(o->collider)});
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), [](const Contact& a, const Contact& b) { return !(a < b) && !(b < a); }), now.end());

    // A contact is still live while both colliders are registered under the same serial: anything
    // else (disabled, deactivated, destroyed, participation switched) ends it silently.
    auto live = [](const Ref<Collider>& c, uint64_t serial) {
        Collider* p = c.get();
        return p && p->slot_ && p->slot_->serial == serial;
    };
    struct Event {
        TriggerEvent kind;
        Contact contact;
    };
    std::vector<Event> events;
    size_t i = 0, k = 0;
    while (i < contacts_.size() || k < now.size()) {
        if (k == now.size() || (i < contacts_.size() && contacts_[i] < now[k])) {
            const Contact& old = contacts_[i++];
            if (live(old.trigger, old.triggerSerial) && live(old.other, old.otherSerial)) events.push_back({TriggerEvent::Exit, old});
        } else if (i == contacts_.size() || now[k] < contacts_[i]) {
            events.push_back({TriggerEvent::Enter, now[k++]});
        } else {
            events.push_back({TriggerEvent::Stay, now[k++]});
            ++i;
        }
    }
    std::swap(contacts_, now);

    for (const Event& e : events) {
        const Contact& c = e.contact;
        if (!live(c.trigger, c.triggerSerial) || !live(c.other, c.otherSerial)) continue;
        Collider& trig = *c.trigger;
        Collider& other = *c.other;
        Ref<Rigidbody> trigBody = trig.slot_->owner ? Ref<Rigidbody>(trig.slot_->owner->body) : Ref<Rigidbody>();
        Ref<Rigidbody> otherBody = other.slot_->owner && other.slot_->role == Role::Child ? Ref<Rigidbody>(other.slot_->owner->body) : Ref<Rigidbody>();
        Ref<GameObject> trigGo(&trig.gameObject());
        Ref<GameObject> otherGo(&other.gameObject());
        auto deliver = [&](const Ref<GameObject>& go, const Ref<Rigidbody>& body, const Ref<Collider>& about) {
            if (!about) return;
            if (go) callAll(*go, e.kind, *about);
            if (body && about && &body->gameObject() != go.get()) callAll(body->gameObject(), e.kind, *about);
        };
        deliver(trigGo, trigBody, c.other);
        if (!live(c.trigger, c.triggerSerial) || !live(c.other, c.otherSerial)) continue;
        deliver(otherGo, otherBody, c.trigger);
    }
}

// ============================================================== wheels

void PhysicsWorld::computeSprungMasses(BodySlot& b, const std::vector<WheelCollider*>& wheels) {
    const size_t n = wheels.size();
    float mass = std::max(b.mass, 0.001f);
    if (n == 0) return;
    // The layout in the body's frame (each wheel's top point, the centre of mass and the mass) seldom
    // changes from step to step, so the shares are kept until it does.
    std::vector<Vec3>& tops = b.sprungTops;
    bool same = tops.size() == n && b.sprungMass == mass && b.sprungCom == b.com.p;
    tops.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Pose& local = wheels[i]->slot_->inBody;  // stepWheels keeps it current
        const Vec3 top = local.p + local.q * (local.s * wheels[i]->center());
        if (top != tops[i]) same = false;
        tops[i] = top;
    }
    if (same) return;
    b.sprungMass = mass;
    b.sprungCom = b.com.p;
    if (n == 1 || n > 16) {
        for (auto* w : wheels) w->sprungMass_ = mass / n;
        return;
    }
    // Least-squares share of the weight: the shares add up to the mass and balance about the centre of
    // mass in the body's horizontal plane as well as the layout allows.
    std::vector<float> xs(n), zs(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 d = tops[i] - b.com.p;
        xs[i] = d.x;
        zs[i] = d.z;
    }
    const float wSum = 100.0f;
    std::vector<double> m(n * (n + 1), 0.0);  // augmented matrix rows of n+1
    for (size_t r = 0; r < n; ++r) {
        for (size_t c = 0; c < n; ++c)
            m[r * (n + 1) + c] = double(wSum) * wSum + double(xs[r]) * xs[c] + double(zs[r]) * zs[c] + (r == c ? 1e-3 : 0.0);
        m[r * (n + 1) + n] = double(wSum) * wSum * mass;
    }
    for (size_t col = 0; col < n; ++col) {
        size_t piv = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::fabs(m[r * (n + 1) + col]) > std::fabs(m[piv * (n + 1) + col])) piv = r;
        if (piv != col)
            for (size_t c = 0; c <= n; ++c) std::swap(m[col * (n + 1) + c], m[piv * (n + 1) + c]);
        double d = m[col * (n + 1) + col];
        if (std::fabs(d) < 1e-12) continue;
        for (size_t r = 0; r < n; ++r) {
            if (r == col) continue;
            double f = m[r * (n + 1) + col] / d;
            for (size_t c = col; c <= n; ++c) m[r * (n + 1) + c] -= f * m[col * (n + 1) + c];
        }
    }
    double sum = 0;
    std::vector<double> share(n);
    for (size_t i = 0; i < n; ++i) {
        double d = m[i * (n + 1) + i];
        share[i] = std::fabs(d) > 1e-12 ? std::max(0.0, m[i * (n + 1) + n] / d) : 0.0;
        sum += share[i];
    }
    for (size_t i = 0; i < n; ++i) wheels[i]->sprungMass_ = sum > 0 ? float(share[i] / sum * mass) : mass / n;
}

void PhysicsWorld::stepWheels(float dt) {
    if (wheels_.empty()) return;
    std::vector<WheelCollider*>& group = wheelScratch_;
    std::vector<Pose>& poses = poseScratch_;
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        group.clear();
        for (ColliderSlot* s : wheels_)
            if (s->owner == &b) group.push_back(static_cast<WheelCollider*>(s->collider));
        if (group.empty() || !b.inWorld) continue;
        bool dynamic = !b.kinematic;
        if (dynamic && b.rb->getActivationState() == ISLAND_SLEEPING) {
            bool drive = std::any_of(group.begin(), group.end(), [](WheelCollider* w) { return w->motorTorque_ != 0; });
            if (drive) b.rb->activate(true);
        }
        bool awake = b.rb->getActivationState() != ISLAND_SLEEPING;
        if (!awake) continue;  // a sleeping body keeps its wheels where they are
        // Each wheel's pose in its body's (scaled) frame stands until the colliders are next read again
        // (see sync): the world pose is then the body's pose and that.
        const Transform& bodyT = b.body->transform();
        const Pose bodyPose = worldPose(bodyT);
        poses.resize(group.size());
        for (size_t i = 0; i < group.size(); ++i) {
            ColliderSlot& ws = *group[i]->slot_;
            if (ws.inBodyRead != collidersRead_) {
                ws.inBody = poseInAncestor(group[i]->transform(), bodyT);
                ws.inBodyRead = collidersRead_;
            }
            poses[i] = compose(Pose{bodyPose.p, bodyPose.q, Vec3(1)}, ws.inBody);
        }
        if (dynamic) computeSprungMasses(b, group);
        for (size_t i = 0; i < group.size(); ++i) simulateWheel(*group[i], *group[i]->slot_, poses[i], dt, dynamic);
    }
    for (ColliderSlot* s : wheels_)
        if (!s->owner) {
            auto& w = static_cast<WheelCollider&>(*s->collider);
            w.grounded_ = false;
        }
}

void PhysicsWorld::simulateWheel(WheelCollider& w, ColliderSlot& s, const Pose& wp, float dt, bool applyForces) {
    BodySlot& b = *s.owner;
    btRigidBody& rb = *b.rb;
    Vec3 up = glm::normalize(wp.q * Vec3(0, 1, 0));
    Vec3 top = wp.p + wp.q * (wp.s * w.center());
    float radius = std::max(std::fabs(w.radius_), 0.01f);
    float travelMax = std::max(0.0f, w.suspensionDistance_);
    Quat steer = wp.q * glm::angleAxis(glm::radians(w.steerAngle_), Vec3(0, 1, 0));
    w.topPoint_ = top;
    w.wheelRotation_ = steer;
    w.posed_ = true;

    float inertia = std::max(0.5f * std::max(w.mass_, 0.01f) * radius * radius, 1e-4f);
    CastFilter f;
    f.layerMask = collisionMask(s.layer);
    f.ignoreObject = &rb;
    f.ignoreRig = s.rig;
    f.ignoreCapsules = true;
    RaycastHit hit;
    ColliderSlot* hitSlot = nullptr;
    bool grounded = raycast(top, -up, travelMax + radius, f, &hit, &hitSlot);

    if (!grounded) {
        w.grounded_ = false;
        w.travel_ = travelMax;
        w.hit_ = WheelHit{};
        // Free spin: the motor drives it, the brake and the damping slow it.
        float torque = w.motorTorque_;
        float brake = std::max(0.0f, w.brakeTorque_) + w.wheelDampingRate_;
        float omega = w.angularVelocity_ + torque / inertia * dt;
        float slow = brake / inertia * dt;
        omega = std::fabs(omega) <= slow ? 0.0f : omega - std::copysign(slow, omega);
        w.angularVelocity_ = omega;
        w.spinAngle_ = wrapAngle(w.spinAngle_ + omega * dt);
        return;
    }

    float travel = hit.distance - radius;          // wheel centre below the top point
    float compression = travelMax - travel;        // beyond travelMax when the wheel bottoms out
    w.travel_ = std::clamp(travel, 0.0f, travelMax);
    w.grounded_ = true;

    Vec3 n = hit.normal;
    Vec3 fwdWheel = steer * Vec3(0, 0, 1);
    Vec3 fwd = fwdWheel - n * glm::dot(fwdWheel, n);
    fwd = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : fwdWheel;
    Vec3 side = glm::normalize(glm::cross(n, fwd));

    Vec3 comWorld = toGlm(rb.getCenterOfMassPosition());
    Vec3 v = toGlm(rb.getVelocityInLocalPoint(toBt(hit.point - comWorld)));
    // The body under the wheel, if any: a body's own collider (what the hit's rigidbody names).
    BodySlot* ground = hitSlot && hitSlot->role == Role::Child ? hitSlot->owner : nullptr;
    if (ground && ground->rb) v -= toGlm(ground->rb->getVelocityInLocalPoint(toBt(hit.point) - ground->rb->getCenterOfMassPosition()));
    float vx = glm::dot(v, fwd), vy = glm::dot(v, side);

    // Suspension: the wheel's weight share at the target position, the spring around it, the damper.
    const JointSpring& spring = w.suspensionSpring_;
    float target = std::clamp(spring.targetPosition, 0.0f, 1.0f) * travelMax;
    float compressionSpeed = -glm::dot(v, up);
    float g = glm::length(gravity_);
    float load = w.sprungMass_ * g + spring.spring * (compression - target) + spring.damper * compressionSpeed;
    load = std::max(0.0f, load);

    // Tyre: enough force to cancel the slip over one step, limited by the grip the curve gives at the
    // current slip. The mass that resists a push at the contact point is less than the body's (the
    // body also turns), and each wheel takes its share of it: cancelling with the whole sprung mass
    // would overshoot and make the body rock.
    float share = b.mass > 0 ? std::clamp(w.sprungMass_ / std::max(b.mass, 0.001f), 0.0f, 1.0f) : 0.25f;
    btVector3 arm = toBt(hit.point - comWorld);
    auto massAlong = [&](const Vec3& dir) {
        btVector3 ad = arm.cross(toBt(dir));
        float inv = rb.getInvMass() + ad.dot(rb.getInvInertiaTensorWorld() * ad);
        return inv > 0 ? share / inv : 0.0f;
    };
    float mEff = massAlong(fwd) * 0.9f;
    float mSide = massAlong(side) * 0.9f;
    float forwardPeak = w.forwardFriction_.extremumValue * w.forwardFriction_.stiffness;
    float forwardSlide = w.forwardFriction_.asymptoteValue * w.forwardFriction_.stiffness;
    float stop = -vx * mEff / dt;
    float drive = w.motorTorque_ / radius;
    float brakeMax = std::max(0.0f, w.brakeTorque_) / radius;
    float brake = std::clamp(stop - drive, -brakeMax, brakeMax);
    float rolling = std::clamp(-w.wheelDampingRate_ * vx / (radius * radius), -std::fabs(stop), std::fabs(stop));
    float longitudinal = drive + brake + rolling;
    bool slipping = std::fabs(longitudinal) > forwardPeak * load;
    if (slipping) longitudinal = std::copysign(forwardSlide * load, longitudinal);

    float slipAngle = std::atan2(std::fabs(vy), std::max(std::fabs(vx), 1.0f));
    float lateralGrip = w.sidewaysFriction_.Evaluate(slipAngle) * load;
    float lateral = std::clamp(-vy * mSide / dt, -lateralGrip, lateralGrip);

    float gripMax = std::max(forwardPeak, w.sidewaysFriction_.extremumValue * w.sidewaysFriction_.stiffness) * load;
    float total = std::sqrt(longitudinal * longitudinal + lateral * lateral);
    if (total > gripMax && total > 0) {
        longitudinal *= gripMax / total;
        lateral *= gripMax / total;
    }

    // Spin: rolling with the road unless the tyre slips.
    float rolled = vx / radius;
    if (slipping && std::fabs(drive) > std::fabs(brake)) {
        float excess = (w.motorTorque_ - longitudinal * radius) / inertia;
        w.angularVelocity_ = std::max(std::fabs(w.angularVelocity_ + excess * dt), std::fabs(rolled)) * (w.motorTorque_ >= 0 ? 1.0f : -1.0f);
    } else if (slipping) {
        w.angularVelocity_ = 0;  // locked by the brake
    } else {
        w.angularVelocity_ = rolled;
    }
    w.spinAngle_ = wrapAngle(w.spinAngle_ + w.angularVelocity_ * dt);

    w.hit_.point = hit.point;
    w.hit_.normal = n;
    w.hit_.forwardDir = fwd;
    w.hit_.sidewaysDir = side;
    w.hit_.force = load;
    w.hit_.forwardSlip = (w.angularVelocity_ * radius - vx) / std::max(std::fabs(vx), 1.0f);
    w.hit_.sidewaysSlip = std::copysign(slipAngle, vy);
    w.hit_.collider = hit.collider;

    if (!applyForces) return;
    Vec3 force = n * load + fwd * longitudinal + side * lateral;
    Vec3 at = hit.point + up * w.forceAppPointDistance_;
    rb.applyForce(toBt(force), toBt(at - comWorld));
    if (ground && ground->rb && ground->inWorld && !ground->kinematic && ground->rb->isActive())
        ground->rb->applyForce(toBt(-force), toBt(hit.point) - ground->rb->getCenterOfMassPosition());
}

// ============================================================== queries

namespace {

// The collider slot a ray hit belongs to when the cast's filter takes it (and the hit is ahead of the
// origin), else nullptr.
ColliderSlot* acceptedRayHit(const PhysicsWorld::CastFilter& filter, const btCollisionWorld::LocalRayResult& r) {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* s = hitSlot(r.m_collisionObject, child);
    return slotAccepted(filter, s) && r.m_hitFraction > 0 ? s : nullptr;
}

btVector3 rayHitNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorld) {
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
    virtual void offer(ColliderSlot* s, btScalar fraction, const btVector3& normal, const btCollisionObject* o) = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!objectAccepted(filter, o, proxy)) return false;
        auto* self = const_cast<RayCollector*>(this);
        return rayBoxes(
            *o, from, to, [&](int child) { return slotAccepted(filter, hitSlot(o, child)); },
            [&](int child, btScalar fraction, const btVector3& n) { self->offer(hitSlot(o, child), fraction, n, o); });
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderSlot* s = acceptedRayHit(filter, r);
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (s && !isBoxShape(hitShape(*r.m_collisionObject, child))) offer(s, r.m_hitFraction, rayHitNormal(r, normalInWorld), r.m_collisionObject);
        return m_closestHitFraction;
    }
};

struct ClosestRay : RayCollector {
    ColliderSlot* slot = nullptr;
    btVector3 normal;
    using RayCollector::RayCollector;
    void offer(ColliderSlot* s, btScalar fraction, const btVector3& n, const btCollisionObject* o) override {
        if (fraction >= m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        m_collisionObject = o;
        slot = s;
        normal = n;
    }
};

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
                if (fraction < h.fraction) h = {s, float(fraction), n};
                return;
            }
        hits.push_back({s, float(fraction), n});
    }
};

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
        if (n.dot(direction) >= 0) return m_closestHitFraction;            // moving away from it
        if (r.m_hitFraction <= 0 && !blockInitial) return m_closestHitFraction;  // started inside it
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        slot = s;
        normal = n;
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
        if (cp.getDistance() >= 0) return 0;
        bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeIsA ? w1 : w0;
        auto* s = static_cast<const ColliderSlot*>(other->getCollisionShape()->getUserPointer());
        if (!slotAccepted(filter, s)) return 0;
        // The normal on B points from B towards A.
        Vec3 n = toGlm(cp.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
        out.push_back({n, -cp.getDistance()});
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::raycast(const Vec3& from, const Vec3& dir, float maxDistance, const CastFilter& f, RaycastHit* hit,
                           ColliderSlot** slot) {
    float len = glm::length(dir);
    if (!(len > 1e-8f) || !std::isfinite(len)) return false;
    Vec3 d = dir / len;
    float dist = (maxDistance < 0 || !std::isfinite(maxDistance)) ? kUnlimitedCast : maxDistance;
    if (dist <= 0) return false;
    btVector3 a = toBt(from), b = toBt(from + d * dist);
    ClosestRay cb(f, a, b);
    world_->rayTest(a, b, cb);
    if (!cb.slot) return false;
    if (hit) fillHit(*hit, cb.slot, from + d * (dist * cb.m_closestHitFraction), toGlm(cb.normal), dist * cb.m_closestHitFraction);
    if (slot) *slot = cb.slot;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& from, const Vec3& dir, float maxDistance, const CastFilter& f) {
    std::vector<RaycastHit> out;
    float len = glm::length(dir);
    if (!(len > 1e-8f) || !std::isfinite(len)) return out;
    Vec3 d = dir / len;
    float dist = (maxDistance < 0 || !std::isfinite(maxDistance)) ? kUnlimitedCast : maxDistance;
    if (dist <= 0) return out;
    btVector3 a = toBt(from), b = toBt(from + d * dist);
    AllRays cb(f, a, b);
    world_->rayTest(a, b, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    for (auto& h : cb.hits) {
        RaycastHit r;
        fillHit(r, h.slot, from + d * (dist * h.fraction), toGlm(h.normal), dist * h.fraction);
        out.push_back(std::move(r));
    }
    return out;
}

bool PhysicsWorld::sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to, const CastFilter& f, RaycastHit* hit,
                         float* fraction) {
    Vec3 delta = to - from;
    if (!(glm::length(delta) > 1e-7f)) return false;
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

std::vector<PhysicsWorld::Penetration> PhysicsWorld::penetrations(btCollisionObject& probe, const CastFilter& f) {
    std::vector<Penetration> out;
    PenetrationTest cb(f, &probe, out);
    world_->contactTest(&probe, cb);
    return out;
}

}  // namespace eng
