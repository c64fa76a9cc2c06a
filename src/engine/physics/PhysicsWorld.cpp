// The physics world's lifetime, the registration of colliders, bodies and joints, the world's settings,
// and the step that ties the parts together (the order is at the top of PhysicsWorld.h).
#include "engine/physics/PhysicsWorldInternal.h"

#include "engine/core/Changes.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

namespace eng {

using namespace phys;

namespace {

std::unique_ptr<EngineSystem> makeWorld(Engine& e) { return std::make_unique<PhysicsWorld>(e); }
[[maybe_unused]] const bool registered = (Engine::registerSystem(100, &makeWorld), true);

// Bullet's contact pools: entries per registered collider or body when the world is built.
constexpr int kPoolPerObject = 2, kMinPool = 32, kMaxPool = 4096;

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

}  // namespace

// ============================================================== lifetime

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) { collides_.fill(0xffffffffu); }

// Bullet's world is built at the first sync that has something to place, so an engine whose scenes
// have no physics (the content check, the menu) never pays for it. Its pools are sized to what is
// registered by then, the first physics scene as loaded; Bullet takes more from the heap when a later
// scene needs it.
void PhysicsWorld::buildBullet() {
    if (world_) return;
    const int pool = std::clamp(kPoolPerObject * static_cast<int>(colliders_.size() + bodies_.size()), kMinPool, kMaxPool);
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = pool;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = pool;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(sizes);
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
    gCompoundChildShapePairCallback = &childPairAllowed;
    gCompoundCompoundChildShapePairCallback = &childPairAllowed;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    buildBullet();
    return *world_;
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
    if (s->isWheel) {
        if (s->owner) std::erase(s->owner->wheels, static_cast<WheelCollider*>(&c));
        std::erase(looseWheels_, s);
    }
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
    if (world_) world_->setGravity(toBt(g));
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
    if (!world_) {
        if (colliders_.empty() && bodies_.empty() && joints_.empty()) return;
        buildBullet();
    }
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

// ============================================================== step

void PhysicsWorld::fixedStep(float dt) {
    sync();
    if (!world_) return;  // nothing has physics yet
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

}  // namespace eng
