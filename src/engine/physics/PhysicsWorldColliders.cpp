// Colliders in the physics world: what each one is (a static object, a trigger, a child shape of its
// body, a character's capsule, a wheel), its Bullet shape and object, kept in line with its transform.
#include "engine/physics/PhysicsWorldInternal.h"

#include "engine/physics/CharacterController.h"

#include <algorithm>

namespace eng {

using namespace phys;

// ============================================================== colliders

void PhysicsWorld::resolveCollider(ColliderSlot& s) {
    // There are three outcomes: nothing has changed and it returns early; the role, owner, layer,
    // size or participation has changed and the collider is taken out and placed again; or only
    // the pose or centre has changed and the Bullet object or child shape is moved in place.
    Collider& c = *s.collider;
    const Transform& t = *s.transform;

    // Level geometry at the scene root is most of the world and seldom changes: compare what it is
    // built from directly.
    if (s.role == Role::Static && s.depth == 0 && s.resolved && s.bodyEpoch == bodyEpoch_ && !t.parent()) {
        // Without a parent the local values are the world values, so they can be compared with the
        // stored world pose directly.
        if (t.localPosition() == s.pose.p && t.localRotation() == s.pose.q && t.localScale() == s.pose.s &&
            !c.isTrigger() && c.center() == s.center && (s.gameObject->layer() & 31) == s.layer &&
            c.shapeDesc(absVec(s.pose.s)) == s.desc)
            return;
    }

    // Owner: re-resolved when the hierarchy above the collider or the set of bodies changed.
    bool chainSame = s.resolved && s.bodyEpoch == bodyEpoch_;
    // Compares the remembered ancestors one by one. A chain that became shorter passes the loop
    // and is caught by the count: 3 stored and 2 found ends with i = 2. A stored depth of -1
    // matches no chain.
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
        // The walk starts at the collider's own object, so a body on the same object owns it and
        // the nearest one wins. Bodies without a slot in this world are passed over.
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
            // A controller counts only if it is met before any body; at the same object the body
            // comes first. A body found further up still takes over as the rig below.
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
        // The rig is the transform that carries the collider along. refreshTriggerPoses skips
        // colliders that have none.
        s.rig = owner ? &owner->body->transform() : controller;
        s.mover = s.rig != nullptr;
        s.bodyEpoch = bodyEpoch_;
        s.resolved = true;
    }

    if (chainSame && s.isWheel && s.role == Role::Wheel) {
        s.layer = s.gameObject->layer() & 31;  // a wheel has no shape to rebuild: its ray reads the layer
        return;
    }

    // The order of the tests decides: a trigger below a body stays a standalone object and does
    // not join the compound, where it would add mass and contacts.
    Role role = s.isWheel ? Role::Wheel : s.isCapsule ? Role::Capsule : c.isTrigger() ? Role::Trigger : owner ? Role::Child : Role::Static;
    bool participates = true;
    if (s.isCapsule) participates = static_cast<CharacterController&>(c).detectCollisions();
    int layer = s.gameObject->layer() & 31;
    // Wheels have no shape and are placed by their own step: they need no pose here.
    Pose pose = role == Role::Child ? poseInAncestor(t, owner->body->transform()) : role == Role::Wheel ? Pose{} : worldPose(t);
    // A child's pose is relative to its body's object, so the body's own motion does not count as
    // a change here. Absolute scale keeps the sizes positive under mirroring.
    Collider::ShapeDesc desc = role == Role::Wheel ? Collider::ShapeDesc{} : c.shapeDesc(absVec(pose.s));
    Vec3 center = c.center();

    bool placement = role != s.role || owner != s.owner || layer != s.layer || !(desc == s.desc) ||
                     participates != s.participates || (role != Role::Wheel && !s.shape);
    if (placement) {
        // Must run before the fields below are overwritten, as it uses the old role and owner to
        // find where the collider is.
        unplaceCollider(s);
        if (role != s.role || participates != s.participates) s.serial = nextSerial_++;  // contacts start afresh
        s.role = role;
        s.owner = owner;
        s.layer = layer;
        s.participates = participates;
        s.trigger = c.isTrigger();
        // The old shape is freed here, which is allowed only because unplaceCollider has already
        // taken it out of the world or the compound. Bullet holds plain pointers to shapes.
        if (!(desc == s.desc) || !s.shape) {
            s.desc = desc;
            buildShape(s);
        }
        s.pose = pose;
        s.center = center;
        // The centre is in local units: with scale 2, a centre at y = 0.5 puts the shape 1 above
        // the object's origin.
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
            // A pending rebuild fills the compound from the pose just stored, so there is nothing
            // to move yet.
            if (b.rebuild || !b.compound) break;
            for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
                if (b.compound->getChildShape(i) == s.shape.get()) {
                    // The same product as in rebuildBody; the two must agree or the shape would
                    // jump at the next rebuild. The last argument refreshes the compound's bounds.
                    b.compound->updateChildTransform(i, inverse(b.com) * rigid(s.pose) * s.local, true);
                    if (b.inWorld) {
                        world_->updateSingleAabb(b.rb.get());
                        // A sleeping body would not react to its changed shape.
                        b.rb->activate();
                    }
                    break;
                }
            break;
        }
        default: break;
    }
}

// Sizes in desc already include the scale. The old shape is destroyed first, so no Bullet object
// may still be using it.
void PhysicsWorld::buildShape(ColliderSlot& s) {
    s.shape.reset();
    const auto& desc = s.desc;
    switch (desc.kind) {
        case Collider::ShapeDesc::Box: {
            // The lower limit keeps flat or zero-sized boxes from becoming degenerate shapes.
            Vec3 he = glm::max(desc.halfExtents, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(he));
            // Bullet's margin lies inside the box and must be smaller than its thinnest half
            // extent. For half extents of 1, 0.05 and 1 it becomes min(0.04, 0.025) = 0.025.
            box->setMargin(std::min(0.04f, 0.5f * std::min({he.x, he.y, he.z})));
            s.shape = std::move(box);
            break;
        }
        case Collider::ShapeDesc::Sphere: s.shape = std::make_unique<btSphereShape>(std::max(desc.radius, 1e-4f)); break;
        case Collider::ShapeDesc::Capsule: {
            float r = std::max(desc.radius, 1e-4f);
            // Bullet measures a capsule between its cap centres: height 2 with radius 0.5 gives 1.
            // A height below the diameter gives 0, which is a sphere.
            float h = std::max(0.0f, desc.height - 2 * r);
            // Axis 0 is x and 2 is z; other values use the plain capsule, which stands along y.
            if (desc.axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (desc.axis == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else s.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        // An unlisted kind leaves the shape null, and addStandalone then adds nothing.
        default: return;
    }
    // Names the collider behind a compound's child, since the body's own user pointer leads to the
    // BodySlot.
    s.shape->setUserPointer(&s);
}

btTransform PhysicsWorld::standaloneTransform(const ColliderSlot& s) const {
    if (s.role == Role::Capsule) {
        // Upright whatever the object's rotation.
        Vec3 c = s.pose.p + s.pose.q * (s.pose.s * s.center);
        // The centre offset still turns with the object; only the capsule's axis stays vertical.
        return btTransform(btQuaternion::getIdentity(), toBt(c));
    }
    return rigid(s.pose) * s.local;
}

// Expects role, owner, shape and pose to be set. A child is only listed here and enters the
// compound when rebuildBody runs; a wheel needs no placement.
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
                // Goes from the last index down, because Bullet moves the last child into the
                // freed index and that one has been checked already.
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
            // Does nothing for static objects and capsules, which are not in this list.
            std::erase(triggers_, &s);
            break;
        default: break;
    }
    // With the role cleared, a second call finds nothing left to undo.
    s.role = Role::None;
}

void PhysicsWorld::addStandalone(ColliderSlot& s) {
    if (!s.shape) return;
    // The object is reused when a collider changes role, so shape, kind, flags and transform are
    // all set again below.
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s);
    int kind = s.role == Role::Trigger ? KindTrigger : s.role == Role::Capsule ? KindCapsule : KindStatic;
    o.setUserIndex(kind);
    // A capsule is kinematic because its controller moves it; the others count as static.
    int flags = kind == KindCapsule ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps with a trigger are still detected, but nothing is pushed.
    if (kind == KindTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(kFriction);
    o.setWorldTransform(standaloneTransform(s));
    // In Bullet an awake kinematic object wakes the bodies it touches, so a capsule marked asleep
    // lets bodies resting against it sleep.
    o.forceActivationState(ISLAND_SLEEPING);
    if (s.role == Role::Capsule && !s.participates) return;  // kept out of the world, still usable as a probe
    // The layer was cut to 0..31 when it was stored. The shift is unsigned so that layer 31 can
    // use the top bit.
    world_->addCollisionObject(&o, static_cast<int>(1u << s.layer), collisionMask(s.layer));
    s.objectInWorld = true;
}

// Can be called for a collider that was not added. The object is kept for the next addStandalone.
void PhysicsWorld::removeStandalone(ColliderSlot& s) {
    if (s.object && s.objectInWorld) world_->removeCollisionObject(s.object.get());
    s.objectInWorld = false;
}

void PhysicsWorld::refreshTriggerPoses() {
    // Moves triggers and capsules after the body or controller that carries them. Children of a
    // body need no such step, as the compound takes them along. Only the placement is renewed: a
    // size changed by scale waits for resolveCollider.
    auto refresh = [&](ColliderSlot& s) {
        if (!s.mover || !s.object) return;
        Pose pose = worldPose(s.collider->transform());
        if (pose == s.pose) return;
        // Storing the pose keeps resolveCollider from treating the same move as a new one.
        s.pose = pose;
        s.local = btTransform(btQuaternion::getIdentity(), toBt(pose.s * s.center));
        s.object->setWorldTransform(standaloneTransform(s));
        if (s.objectInWorld) world_->updateSingleAabb(s.object.get());
    };
    for (ColliderSlot* s : triggers_) refresh(*s);
    for (ColliderSlot* s : capsules_)
        if (s->role == Role::Capsule) refresh(*s);
}

}  // namespace eng
