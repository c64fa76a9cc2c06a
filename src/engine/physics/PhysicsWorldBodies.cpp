// Rigid bodies in the physics world: their compounds and mass properties, settings, teleports and
// kinematic moves, and the poses written back to their objects after each step.
#include "engine/physics/PhysicsWorldInternal.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

using namespace phys;

namespace {

bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool finite(const btQuaternion& q) { return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w()); }

// Bullet lets a body fall asleep only after its linear and angular speeds have stayed under these
// two limits for a while. writeBack then leaves the sleeping body's transform alone.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// A custom centre of mass has to differ from the applied one by more than this distance to cause a
// rebuild, so rounding noise does not trigger one.
constexpr float kComTolerance = 1e-5f;

// Bullet's linear damping is a factor per second: v *= (1 - d)^dt. The engine's drag removes
// drag * dt of the velocity each step.
float dampingFromDrag(float drag, float dt) {
    // The negated tests also catch NaN, which gives no damping instead of spreading into the
    // velocity.
    if (!(drag > 0) || !(dt > 0)) return 0;
    // With drag 1 and dt 0.02, keep is 0.98 and 0.98^50 is about 0.364, so the result is about
    // 0.636. Bullet then scales the velocity by 0.364^0.02 = 0.98 in each step, which is the
    // engine's drag.
    float keep = 1.0f - drag * dt;
    // At drag * dt >= 1 one step takes the whole velocity. A negative keep must not reach pow,
    // which would return NaN for a fractional exponent.
    if (keep <= 0) return 1;
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// The volumes serve only as relative weights in computeMassProperties. A kind that is not listed
// counts as zero.
float shapeVolume(const Collider::ShapeDesc& s) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (s.kind) {
        case Collider::ShapeDesc::Box: return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case Collider::ShapeDesc::Sphere: return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
        case Collider::ShapeDesc::Capsule: {
            // The height includes both round caps: height 2 with radius 0.5 leaves a cylinder of
            // length 1. A height below the diameter leaves just the sphere.
            float cyl = std::max(0.0f, s.height - 2 * s.radius);
            return pi * s.radius * s.radius * cyl + 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
        }
        default: return 0;
    }
}

// The scale keeps its default, because a Bullet transform has none. Callers should use only the
// position and rotation.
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
    // The parent's position, rotation and scale are undone in that order. For an unrotated parent
    // at x = 10 with scale 2, world x = 14 becomes (14 - 10) / 2 = 2. The object's own local scale
    // is not touched.
    Vec3 lp = inv * (p - pp.p);
    // A parent flattened to zero scale on an axis has no inverse there, so the offset is kept
    // undivided and no infinity reaches the transform.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    t.setLocalPosition(Vec3(div(lp.x, pp.s.x), div(lp.y, pp.s.y), div(lp.z, pp.s.z)));
    t.setLocalRotation(glm::normalize(inv * q));
}

}  // namespace

// ============================================================== bodies

void PhysicsWorld::syncBody(BodySlot& b) {
    // Picks between a full rebuild, when the body's frame or kind has changed, and the cheap path,
    // which applies changed settings and follows a moved transform.
    Rigidbody& r = *b.body;
    if (r.isKinematic_ != b.kinematic) b.rebuild = true;
    // rebuildBody writes the automatic centre to both centerOfMass_ and reportedCom_, so a
    // difference means that something else has set it.
    if (!r.customCenterOfMass_ && r.centerOfMass_ != r.reportedCom_) r.customCenterOfMass_ = true;  // set through reflection
    if (r.customCenterOfMass_ != b.customCom) b.rebuild = true;
    if (r.customCenterOfMass_ && glm::length(r.centerOfMass_ - b.appliedCom) > kComTolerance) b.rebuild = true;

    int depth = 0;
    for (const Transform* x = r.transform().parent(); x; x = x->parent()) ++depth;
    b.depth = depth;

    // rebuildBody also applies the settings, takes the current pose and puts the body back in the
    // world, so nothing below is needed after it.
    if (b.rebuild) {
        rebuildBody(b);
        return;
    }
    applyBodySettings(b, false);
    Pose pose = worldPose(r.transform());
    // lastPose is also stored by writeBack and applyKinematicTargets, so the simulation's own
    // moves compare equal here. Only a transform changed from elsewhere counts as a teleport.
    if (pose.p != b.lastPose.p || pose.q != b.lastPose.q) teleport(b, pose);
    b.lastPose = pose;
}

// Works in the object's frame for a total mass of 1, spread over the child shapes by volume.
// applyBodySettings multiplies the inertia by the real mass, so a mass change needs no new run of
// this.
void PhysicsWorld::computeMassProperties(BodySlot& b) {
    b.centroid = Vec3(0);
    b.principal = Quat(1, 0, 0, 0);
    b.unitInertia = Vec3(0.1f);  // a solid sphere of diameter 1, per kilogram
    if (b.children.empty()) return;

    float total = 0;
    // Volumes of 3 and 1 give weights of 0.75 and 0.25. If the total is zero the weight is shared
    // evenly, so the weights still add up to 1 and nothing divides by zero.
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
        // The weight stands in for the mass, which gives the inertia about the shape's own axes
        // and centre.
        b.children[i]->shape->calculateLocalInertia(weight[i], local);
        const btMatrix3x3& rot = frames[i].getBasis();
        // Turns that diagonal inertia into the object's axes as R * D * transpose(R). scaled()
        // multiplies the columns of R, which is the R * D part.
        btMatrix3x3 j = rot.scaled(local) * rot.transpose();
        btVector3 d = frames[i].getOrigin() - centroid;
        float d2 = d.length2();
        // The parallel axis term moves the inertia from the shape's centre to the common centroid.
        // A weight of 0.5 at distance 2 along x adds 0.5 * 4 = 2 about y and z, and nothing about
        // x.
        btMatrix3x3 parallel(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                             -d.y() * d.x(), d2 - d.y() * d.y(), -d.y() * d.z(),  //
                             -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
        for (int r = 0; r < 3; ++r) tensor[r] += j[r] + parallel[r] * weight[i];
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Bullet stores only a diagonal inertia, so the tensor is turned to its principal axes. The
    // rotation goes to b.principal and becomes part of the body frame.
    tensor.diagonalize(axes, btScalar(1e-5), 20);
    btQuaternion q;
    axes.getRotation(q);
    b.centroid = toGlm(centroid);
    b.principal = glm::normalize(toGlm(q));
    // Bullet treats a zero inertia as no turning at all about that axis, so each component is kept
    // above zero.
    b.unitInertia = glm::max(Vec3(tensor[0][0], tensor[1][1], tensor[2][2]), Vec3(1e-6f));
}

// The order matters: the body leaves the world, the shapes and body frame are renewed, then the
// transform, flags, settings and velocities are set, and only then does it return.
void PhysicsWorld::rebuildBody(BodySlot& b) {
    Rigidbody& r = *b.body;
    bool existed = b.rb != nullptr;
    btVector3 oldComWorld(0, 0, 0), linVel(0, 0, 0), angVel(0, 0, 0);
    // An existing body keeps the motion Bullet gave it; a first build starts from the velocities
    // set on the component.
    if (existed) {
        oldComWorld = b.rb->getCenterOfMassPosition();
        linVel = b.rb->getLinearVelocity();
        angVel = b.rb->getAngularVelocity();
    } else {
        linVel = toBt(r.velocity_);
        angVel = toBt(r.angularVelocity_);
    }
    removeBodyFromWorld(b);

    // The compound is made once, then emptied and refilled by later rebuilds. The child count only
    // reserves room.
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);

    computeMassProperties(b);
    Pose objectPose = worldPose(r.transform());
    Pose com;
    b.customCom = r.customCenterOfMass_;
    if (b.customCom) {
        b.appliedCom = r.centerOfMass_;
        // The component holds its centre in unscaled local units. With scale 2, a centre at y =
        // 0.5 lies 1 away from the object's origin.
        com.p = objectPose.s * r.centerOfMass_;
    } else {
        com.p = b.centroid;
        auto div = [](float a, float s) { return s != 0 ? a / s : a; };
        // Reports the automatic centre in the component's units. The copy in reportedCom_ keeps
        // the next syncBody from taking it for a custom one.
        r.centerOfMass_ = Vec3(div(com.p.x, objectPose.s.x), div(com.p.y, objectPose.s.y), div(com.p.z, objectPose.s.z));
        r.reportedCom_ = r.centerOfMass_;
    }
    com.q = b.principal;
    // Counts real changes of the body frame relative to the object; a rebuild that ends with the
    // same frame leaves it alone.
    if (!(com.p == b.com.p && com.q == b.com.q)) ++b.frameGeneration;
    b.com = com;

    b.layers = 0;
    b.layerMask = 0;
    // Bullet expects the body's origin at the centre of mass and its axes along the principal
    // ones. The children are therefore shifted by the inverse of that frame, which leaves them in
    // place in the world.
    btTransform toBody = inverse(b.com);
    for (auto* c : b.children) {
        b.compound->addChildShape(toBody * rigid(c->pose) * c->local, c->shape.get());
        // A Bullet body has a single group and mask, so the children's are merged. Colliders on
        // layers 3 and 5 give 8 | 32 = 40.
        b.layers |= static_cast<int>(1u << c->layer);
        b.layerMask |= collisionMask(c->layer);
    }
    // Without children the bits would stay zero and the body would match no filter, so the
    // object's own layer is used. The & 31 keeps the shift in range.
    if (b.children.empty()) {
        int l = r.gameObject().layer() & 31;
        b.layers = static_cast<int>(1u << l);
        b.layerMask = collisionMask(l);
    }

    btTransform world = rigid(objectPose) * rigid(b.com);
    if (!b.rb) {
        // Mass and inertia of 1 are placeholders until applyBodySettings runs below. There is no
        // motion state: writeBack reads the pose from the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get(), btVector3(1, 1, 1));
        info.m_friction = kFriction;
        info.m_startWorldTransform = world;
        b.rb = std::make_unique<btRigidBody>(info);
        // The body keeps the slot's address, so the slot must not move in memory while the body
        // lives.
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(KindBody);
        b.rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    } else {
        b.rb->setCollisionShape(b.compound.get());
    }
    b.rb->setWorldTransform(world);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // both are set or the new placement would look like fast motion.
    b.rb->setInterpolationWorldTransform(world);

    // Must be set before applyBodySettings, which chooses mass and gravity by it.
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
        // The velocity belongs to the centre of mass, so a new centre needs v + w x offset. With a
        // spin of 2 about z and a centre moved by 1 along x, 2 is added along y.
        if (existed) linVel += angVel.cross(newComWorld - oldComWorld);
        b.rb->setLinearVelocity(linVel);
        b.rb->setAngularVelocity(angVel);
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->setDeactivationTime(0);
    }
    b.posed = true;
    b.lastPose = objectPose;
    // Equal previous and current poses keep the rebuild from counting as movement between steps.
    b.prevPose = b.currPose = objectPose;
    addBodyToWorld(b);
    b.rebuild = false;
    for (auto& j : joints_)
        if (j->applied.a == &b || j->applied.b == &b) j->built = false;  // frames follow the new body frame
}

// The slot remembers the values last applied, so Bullet is called only for those that differ. A
// rebuild passes force to apply them all.
void PhysicsWorld::applyBodySettings(BodySlot& b, bool force) {
    Rigidbody& r = *b.body;
    btRigidBody& rb = *b.rb;
    float mass = r.mass_;
    if (force || mass != b.mass) {
        // The raw value is remembered, not the replacement, so an unchanged zero or negative mass
        // does not repeat the warning at each sync.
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
        // setMassProps sets only the local inertia; the world tensor has to be recomputed for the
        // body's current rotation.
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
        // Without this flag addRigidBody would replace the body's gravity with the world's
        // whenever the body is added again, and useGravity_ would be lost.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(r.useGravity_ && !b.kinematic ? toBt(gravity_) : btVector3(0, 0, 0));
    }
    if (force || !(r.constraints_ == b.constraints)) {
        b.constraints = r.constraints_;
        const auto& c = r.constraints_;
        // A factor of 0 freezes a world axis and 1 leaves it free.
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

// A body whose pose or motion is no longer a finite number cannot go on (it would spread to whatever
// it touches): it leaves the simulation with its joints for as long as it is registered, its object
// staying where it last was, and the run is told (takeHeldOut).
void PhysicsWorld::holdOut(BodySlot& b) {
    const std::string path = b.body->gameObject().path();
    log::error("Rigidbody on '{}' is out of the simulation: its pose or velocity is no longer a finite number", path);
    b.heldOut = true;
    dropJointsOf(b);
    removeBodyFromWorld(b);
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    // lastPose is the object's pose from before the bad step. Putting the body there replaces the
    // non-finite transform, so the body agrees with the object.
    const btTransform last = rigid(b.lastPose) * rigid(b.com);
    b.rb->setWorldTransform(last);
    b.rb->setInterpolationWorldTransform(last);
    heldOut_.push_back(path);
}

// Hands the collected paths over and leaves the list empty, so an entry is returned by one call
// only.
std::vector<std::string> PhysicsWorld::takeHeldOut() { return std::exchange(heldOut_, {}); }

void PhysicsWorld::addBodyToWorld(BodySlot& b) {
    // This check is what keeps a held-out body away: rebuildBody may still run for it, but the
    // body does not re-enter.
    if (b.inWorld || !b.rb || b.heldOut) return;
    // Bullet takes the group and mask only at this call, so a change of layers needs a removal and
    // a new add.
    world_->addRigidBody(b.rb.get(), b.layers, b.layerMask);
    if (b.kinematic) b.rb->forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodySlot& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

// Jumps without sweeping and leaves the velocity as it is. lastPose is left to the callers, which
// both store it afterwards.
void PhysicsWorld::teleport(BodySlot& b, const Pose& objectPose) {
    btTransform t = rigid(objectPose) * rigid(b.com);
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    // Refreshes the bounds at once, so queries made before the next step find the body at its new
    // place.
    if (b.inWorld) world_->updateSingleAabb(b.rb.get());
    // A sleeping body would otherwise hang at the new place without falling.
    if (!b.kinematic) b.rb->activate(true);
    b.prevPose = b.currPose = objectPose;
}

void PhysicsWorld::applyKinematicTargets() {
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.hasTargetPosition && !b.hasTargetRotation) continue;
        // A target may set only position or only rotation; the other half stays as it last was.
        Pose target = b.lastPose;
        if (b.hasTargetPosition) target.p = b.targetPosition;
        if (b.hasTargetRotation) target.q = glm::normalize(b.targetRotation);
        // A target is used once, and is dropped even if the body is out of the world.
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
        // Reads the pose back instead of storing the target: going through the parent's scale and
        // rotation can round it, and syncBody compares exactly.
        b.lastPose = worldPose(b.body->transform());
    }
}

void PhysicsWorld::writeBack() {
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        // Kinematic bodies are driven by their transforms, so nothing is written back to them.
        if (!b.inWorld || b.kinematic) continue;
        btRigidBody& rb = *b.rb;
        if (rb.getActivationState() == ISLAND_SLEEPING) {
            // A sleeping body stands still, so the two poses are made equal and no leftover
            // movement remains between them.
            b.prevPose = b.currPose;
            continue;
        }
        // Checked before anything is written, so the bad pose does not reach the object or its
        // children.
        if (!finite(rb.getWorldTransform().getOrigin()) || !finite(rb.getWorldTransform().getRotation()) ||
            !finite(rb.getLinearVelocity()) || !finite(rb.getAngularVelocity())) {
            holdOut(b);
            continue;
        }
        // Zero or less means no limit. Scaling the whole vector keeps the spin axis: a speed of 14
        // with a limit of 7 is multiplied by 0.5.
        if (b.maxAngularVelocity > 0) {
            btVector3 w = rb.getAngularVelocity();
            float len = w.length();
            if (len > b.maxAngularVelocity) rb.setAngularVelocity(w * (b.maxAngularVelocity / len));
        }
        // The body sits at objectPose * com, so multiplying by the inverse of com gives the
        // object's pose. setWorldPose then uses the parent's current pose, so a nested body needs
        // its parent written first.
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
        // Done for kinematic and sleeping bodies too, as a moved parent may have carried them. The
        // next syncBody then sees no teleport.
        b.lastPose = now;
    }
}

}  // namespace eng
