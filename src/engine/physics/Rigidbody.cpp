/*
 * Keeps a body's settings and passes reads, pushes and teleports to the Bullet body that the
 * physics world holds for it. Setters store their value and mostly just mark the world dirty.
 * State calls go through liveSlot(), which lets the world apply those changes first, so a force
 * added right after setMass acts on the new mass. While the body has no live slot, velocities are
 * kept in members and forces are dropped. world_ and slot_ are not assigned here: PhysicsWorld, a
 * friend, looks after them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace eng {

using namespace phys;

ENG_REGISTER_COMPONENT(Rigidbody, "Rigidbody")

void Rigidbody::reflect(ComponentBuilder<Rigidbody>& r) {
    // The builder gets pointers to the members, not the setters, so a value written through them
    // brings no markChanged call and no pose reset for interpolation.
    r.field("mass", &Rigidbody::mass_);
    r.field("drag", &Rigidbody::drag_);
    r.field("angularDrag", &Rigidbody::angularDrag_);
    r.field("useGravity", &Rigidbody::useGravity_);
    r.field("isKinematic", &Rigidbody::isKinematic_);
    r.field("interpolation", &Rigidbody::interpolation_);
    r.field("constraints", &Rigidbody::constraints_);
    r.field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
    r.field("centerOfMass", &Rigidbody::centerOfMass_);
    r.field("customCenterOfMass", &Rigidbody::customCenterOfMass_);
    r.method("WakeUp", &Rigidbody::WakeUp);
    r.method("Sleep", &Rigidbody::Sleep);
    r.method("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::current().addBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->removeBody(*this);
}

// Applies nothing itself, so several settings changed in a row share the next sync. Outside a
// world the stored members are enough.
void Rigidbody::markChanged() {
    if (world_) world_->markDirty();
}

// The sync must come before slot_ is read, as it may bring the slot and its Bullet body up to
// date. Although const, the call can therefore change world state and the automatic centre of
// mass.
BodySlot* Rigidbody::liveSlot() const {
    if (!world_) return nullptr;
    world_->syncIfDirty();
    return slot_ && slot_->rb ? slot_ : nullptr;
}

// ---- settings ----

void Rigidbody::setMass(float m) {
    mass_ = m;
    markChanged();
}
void Rigidbody::setDrag(float d) {
    drag_ = d;
    markChanged();
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d;
    markChanged();
}
void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    markChanged();
}
void Rigidbody::setIsKinematic(bool on) {
    isKinematic_ = on;
    markChanged();
}
void Rigidbody::setInterpolation(RigidbodyInterpolation i) {
    interpolation_ = i;
    // With all three poses equal, blending gives the current pose for any alpha until steps move
    // them apart, so the body doesn't jump back to an old pose.
    if (slot_) slot_->prevPose = slot_->currPose = slot_->lastPose;
}
void Rigidbody::setConstraints(const RigidbodyConstraints& c) {
    constraints_ = c;
    markChanged();
}
void Rigidbody::setFreezeRotation(bool on) {
    constraints_.freezeRotationX = constraints_.freezeRotationY = constraints_.freezeRotationZ = on;
    markChanged();
}
void Rigidbody::setMaxAngularVelocity(float w) {
    maxAngularVelocity_ = w;
    markChanged();
}

// ---- state ----

Vec3 Rigidbody::velocity() const {
    if (BodySlot* s = liveSlot()) return toGlm(s->rb->getLinearVelocity());
    return velocity_;
}

// A live dynamic body takes the velocity straight into Bullet and leaves velocity_ untouched; a
// kinematic one ignores it. Setting zero doesn't wake a sleeping body.
void Rigidbody::setVelocity(const Vec3& v) {
    if (BodySlot* s = liveSlot()) {
        if (s->kinematic) return;
        s->rb->setLinearVelocity(toBt(v));
        if (glm::length(v) > 0) s->rb->activate(true);
        return;
    }
    velocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
    if (BodySlot* s = liveSlot()) return toGlm(s->rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (BodySlot* s = liveSlot()) {
        if (s->kinematic) return;
        s->rb->setAngularVelocity(toBt(w));
        if (glm::length(w) > 0) s->rb->activate(true);
        return;
    }
    angularVelocity_ = w;
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    // Bullet wants the offset from the centre of mass in world axes and adds spin cross offset: a
    // spin of (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2).
    if (BodySlot* s = liveSlot()) return toGlm(s->rb->getVelocityInLocalPoint(toBt(worldPoint) - s->rb->getCenterOfMassPosition()));
    return velocity_;
}

Vec3 Rigidbody::GetRelativePointVelocity(const Vec3& localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

Vec3 Rigidbody::centerOfMass() const {
    liveSlot();  // computes the automatic value
    return centerOfMass_;
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    // The flag is tested too, because setting a value equal to the automatic one must still pin
    // it.
    if (customCenterOfMass_ && local == centerOfMass_) return;  // set again every step by some callers
    centerOfMass_ = local;
    customCenterOfMass_ = true;
    markChanged();
}

// centerOfMass_ keeps its old value until the world works out the automatic one; copying it to
// reportedCom_ leaves no difference between the two meanwhile.
void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    reportedCom_ = centerOfMass_;
    if (slot_) {
        slot_->rebuild = true;
        markChanged();
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (BodySlot* s = liveSlot()) return toGlm(s->rb->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass_);
}

Vec3 Rigidbody::inertiaTensor() const {
    if (BodySlot* s = liveSlot()) return s->unitInertia * (mass_ > 0 ? mass_ : 0.001f);
    // A solid sphere of diameter 1 has 2/5 * 0.5^2 = 0.1 per kilogram, so a mass of 2 gives 0.2 on
    // each axis.
    return Vec3(0.1f) * mass_;
}

Quat Rigidbody::inertiaTensorRotation() const {
    if (BodySlot* s = liveSlot()) return s->principal;
    return Quat(1, 0, 0, 0);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setPosition(const Vec3& p) { transform().setPosition(p); }
void Rigidbody::setRotation(const Quat& q) { transform().setRotation(q); }

// Only records a target, without a sync; a later call before the step replaces it. Position and
// rotation have separate flags, so either can be moved alone.
void Rigidbody::MovePosition(const Vec3& p) {
    if (!slot_) {
        transform().setPosition(p);
        return;
    }
    slot_->hasTargetPosition = true;
    slot_->targetPosition = p;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!slot_) {
        transform().setRotation(q);
        return;
    }
    slot_->hasTargetRotation = true;
    slot_->targetRotation = q;
}

namespace {
bool nonZero(const Vec3& v) { return v.x != 0 || v.y != 0 || v.z != 0; }
}  // namespace

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    BodySlot* s = liveSlot();
    if (!s || s->kinematic || !nonZero(force)) return;
    btRigidBody& rb = *s->rb;
    // Taken from Bullet's own inverse mass, so it cancels exactly in the mass-independent modes:
    // acceleration 3 on 4 kg becomes a force of 12. An inverse mass of zero gives 0 instead of a
    // division by zero.
    float m = rb.getInvMass() > 0 ? 1.0f / rb.getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(toBt(force)); break;
        case ForceMode::Acceleration: rb.applyCentralForce(toBt(force * m)); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(toBt(force)); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(toBt(force * m)); break;
    }
    rb.activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    BodySlot* s = liveSlot();
    if (!s || s->kinematic || !nonZero(torque)) return;
    btRigidBody& rb = *s->rb;
    // The world inertia tensor turns an angular acceleration into the torque that gives it.
    const btMatrix3x3& inv = rb.getInvInertiaTensorWorld();
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Acceleration: rb.applyTorque(inv.inverse() * t); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        // Writing the velocity directly bypasses Bullet's torque calls, which apply the angular
        // factor themselves, so it is multiplied in here to keep locked axes still.
        case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
    }
    rb.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    BodySlot* s = liveSlot();
    if (!s || s->kinematic || !nonZero(force)) return;
    btRigidBody& rb = *s->rb;
    // The lever arm runs from the centre of mass, not the object's origin; a push through the
    // centre of mass adds no spin.
    btVector3 rel = toBt(worldPoint) - rb.getCenterOfMassPosition();
    float m = rb.getInvMass() > 0 ? 1.0f / rb.getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: rb.applyForce(toBt(force), rel); break;
        case ForceMode::Acceleration: rb.applyForce(toBt(force * m), rel); break;
        case ForceMode::Impulse: rb.applyImpulse(toBt(force), rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(toBt(force * m), rel); break;
    }
    rb.activate(true);
}

bool Rigidbody::IsSleeping() const {
    BodySlot* s = liveSlot();
    return s && s->inWorld && s->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (BodySlot* s = liveSlot(); s && !s->kinematic) s->rb->activate(true);
}

void Rigidbody::Sleep() {
    BodySlot* s = liveSlot();
    if (!s || s->kinematic) return;
    // Velocities are cleared first, so the body doesn't resume its old motion on waking.
    s->rb->setLinearVelocity(btVector3(0, 0, 0));
    s->rb->setAngularVelocity(btVector3(0, 0, 0));
    s->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::GetInterpolatedPose(float alpha, Vec3& p, Quat& q) const {
    BodySlot* s = liveSlot();
    if (!s) {
        p = transform().position();
        q = transform().rotation();
        return;
    }
    if (interpolation_ == RigidbodyInterpolation::None) {
        p = s->lastPose.p;
        q = s->lastPose.q;
        return;
    }
    // Clamping prevents extrapolation past either step: from x = 1 to x = 3, alpha 0.25 gives 1.5
    // and alpha 2 gives 3.
    float t = std::clamp(alpha, 0.0f, 1.0f);
    p = glm::mix(s->prevPose.p, s->currPose.p, t);
    q = glm::slerp(s->prevPose.q, s->currPose.q, t);
}

void Rigidbody::CheckContent(std::vector<std::string>& problems) const {
    // Written as !(mass_ > 0) so that NaN is reported too; isfinite catches infinity.
    if (!(mass_ > 0) || !std::isfinite(mass_))
        problems.push_back("Rigidbody on '" + gameObject().name() + "' has a mass that is not above zero");
    if (drag_ < 0 || angularDrag_ < 0) problems.push_back("Rigidbody on '" + gameObject().name() + "' has a negative drag");
}

}  // namespace eng
