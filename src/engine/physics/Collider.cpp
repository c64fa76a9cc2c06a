/*
 * Ties a collider's lifetime and settings to the physics world. Enabling registers it with the
 * current world, and disabling or destroying it takes it out again. Setters only store the value
 * and flag the world's colliders as dirty, so several changes in a row share one later re-read.
 * Queries prefer what the world has already built for this collider in its slot.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Collider, "Collider")

void Collider::reflect(ComponentBuilder<Collider>& r) {
    r.field("isTrigger", &Collider::isTrigger_);
    r.field("center", &Collider::center_);
}

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::setIsTrigger(bool on) {
    isTrigger_ = on;
    markChanged();
}

void Collider::setCenter(const Vec3& c) {
    center_ = c;
    markChanged();
}

void Collider::markChanged() {
    if (world_) world_->markCollidersDirty();
}

void Collider::OnEnable() { PhysicsWorld::current().addCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The slot's owner is trusted only while resolved and with no changes pending; otherwise the
    // hierarchy is searched afresh. A character capsule has no owning body on either path.
    if (slot_ && slot_->resolved && world_ && !world_->isDirty()) {
        if (slot_->owner && slot_->role != phys::Role::Capsule) return slot_->owner->body;
        return nullptr;
    }
    if (dynamic_cast<const CharacterController*>(this)) return nullptr;
    return PhysicsWorld::findOwnerBody(transform());
}

Bounds Collider::bounds() const {
    phys::Pose pose = phys::worldPose(transform());
    Bounds b;
    b.center = pose.p;
    if (world_) world_->sync();  // the shape and pose as they stand now
    if (!slot_ || !slot_->shape) return b;
    btTransform t;
    // A child shape's object is the whole compound, so its own box comes from the collider's pose
    // and local offset instead.
    if (slot_->object && slot_->role != phys::Role::Child) t = slot_->object->getWorldTransform();
    else t = phys::rigid(pose) * slot_->local;
    btVector3 lo, hi;
    slot_->shape->getAabb(t, lo, hi);
    b.center = phys::toGlm((lo + hi) * 0.5f);
    b.extents = phys::toGlm((hi - lo) * 0.5f);
    return b;
}

void Collider::CheckContent(std::vector<std::string>& problems) const {
    if (!std::isfinite(center_.x) || !std::isfinite(center_.y) || !std::isfinite(center_.z))
        problems.push_back(type().name + " on '" + gameObject().name() + "' has a centre that is not a number");
}

}  // namespace eng
