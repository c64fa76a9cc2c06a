// Trigger bookkeeping: the colliders each trigger overlaps after a step, and the enter, stay and exit
// events that follow from the change (the rules are at the top of PhysicsWorld.h).
#include "engine/physics/PhysicsWorldInternal.h"

#include "engine/core/Changes.h"

#include <algorithm>
#include <optional>

namespace eng {

using namespace phys;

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

}  // namespace eng
