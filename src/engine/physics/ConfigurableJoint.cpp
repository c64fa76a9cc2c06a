/*
 * Holds the settings of a six-motion joint and reports changes to the physics world, which owns
 * the constraint itself. Enabling registers the joint with the current world; disabling or
 * destroying it removes it. Each setter stores its value and marks the world dirty, so a run of
 * changes costs no rebuild until the world next syncs. While the joint is unregistered, setters
 * just store, and the values are there when it is enabled.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(ConfigurableJoint, "ConfigurableJoint")

void ConfigurableJoint::reflect(ComponentBuilder<ConfigurableJoint>& r) {
    // These bind straight to the members, so a write through them does not pass through the
    // setters or their change marking.
    r.field("connectedBody", &ConfigurableJoint::connectedBody_);
    r.field("anchor", &ConfigurableJoint::anchor_);
    r.field("connectedAnchor", &ConfigurableJoint::connectedAnchor_);
    r.field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor_);
    r.field("axis", &ConfigurableJoint::axis_);
    r.field("secondaryAxis", &ConfigurableJoint::secondaryAxis_);
    r.field("xMotion", &ConfigurableJoint::xMotion_);
    r.field("yMotion", &ConfigurableJoint::yMotion_);
    r.field("zMotion", &ConfigurableJoint::zMotion_);
    r.field("angularXMotion", &ConfigurableJoint::angularXMotion_);
    r.field("angularYMotion", &ConfigurableJoint::angularYMotion_);
    r.field("angularZMotion", &ConfigurableJoint::angularZMotion_);
    r.field("linearLimit", &ConfigurableJoint::linearLimit_);
    r.field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit_);
    r.field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit_);
    r.field("angularYLimit", &ConfigurableJoint::angularYLimit_);
    r.field("angularZLimit", &ConfigurableJoint::angularZLimit_);
    r.field("enableCollision", &ConfigurableJoint::enableCollision_);
}

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() {
    // The world is set only while the joint is registered, so a joint already disabled skips this,
    // and one destroyed while enabled leaves no dangling entry behind.
    if (world_) world_->removeJoint(*this);
}

void ConfigurableJoint::OnEnable() { PhysicsWorld::current().addJoint(*this); }

void ConfigurableJoint::OnDisable() {
    if (world_) world_->removeJoint(*this);
}

void ConfigurableJoint::markChanged() {
    // Marks the whole world dirty, where colliders use the narrower markCollidersDirty.
    if (world_) world_->markDirty();
}

Rigidbody* ConfigurableJoint::connectedBody() const { return connectedBody_.get(); }

// Passing null leaves the joint without a partner. Unlike the other setters, this one also resets
// the slot's state before marking the change; without a slot there is nothing to reset.
void ConfigurableJoint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = Ref<Rigidbody>(body);
    // Every assignment configures the joint afresh, even to the body it already had.
    if (slot_) slot_->restFor = ObjectId{};
    // Cleared together with the rest state above, so that assigning the same body again is not
    // taken for no change.
    if (slot_) slot_->built = false;
    markChanged();
}

void ConfigurableJoint::setAnchor(const Vec3& a) {
    anchor_ = a;
    markChanged();
}
void ConfigurableJoint::setConnectedAnchor(const Vec3& a) {
    connectedAnchor_ = a;
    markChanged();
}
void ConfigurableJoint::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigureConnectedAnchor_ = on;
    markChanged();
}
void ConfigurableJoint::setAxis(const Vec3& a) {
    axis_ = a;
    markChanged();
}
void ConfigurableJoint::setSecondaryAxis(const Vec3& a) {
    secondaryAxis_ = a;
    markChanged();
}
void ConfigurableJoint::setXMotion(JointMotion m) {
    xMotion_ = m;
    markChanged();
}
void ConfigurableJoint::setYMotion(JointMotion m) {
    yMotion_ = m;
    markChanged();
}
void ConfigurableJoint::setZMotion(JointMotion m) {
    zMotion_ = m;
    markChanged();
}
void ConfigurableJoint::setAngularXMotion(JointMotion m) {
    angularXMotion_ = m;
    markChanged();
}
void ConfigurableJoint::setAngularYMotion(JointMotion m) {
    angularYMotion_ = m;
    markChanged();
}
void ConfigurableJoint::setAngularZMotion(JointMotion m) {
    angularZMotion_ = m;
    markChanged();
}
void ConfigurableJoint::setLinearLimit(const SoftJointLimit& l) {
    linearLimit_ = l;
    markChanged();
}
void ConfigurableJoint::setLowAngularXLimit(const SoftJointLimit& l) {
    lowAngularXLimit_ = l;
    markChanged();
}
void ConfigurableJoint::setHighAngularXLimit(const SoftJointLimit& l) {
    highAngularXLimit_ = l;
    markChanged();
}
void ConfigurableJoint::setAngularYLimit(const SoftJointLimit& l) {
    angularYLimit_ = l;
    markChanged();
}
void ConfigurableJoint::setAngularZLimit(const SoftJointLimit& l) {
    angularZLimit_ = l;
    markChanged();
}
void ConfigurableJoint::setEnableCollision(bool on) {
    enableCollision_ = on;
    markChanged();
}

// Searched from the transform on each call, so the answer follows a change of parent at once.
Rigidbody* ConfigurableJoint::body() const { return PhysicsWorld::findOwnerBody(transform()); }

bool ConfigurableJoint::isActive() const {
    if (!world_) return false;
    // Pending changes are applied first; otherwise a call straight after a setter would report the
    // constraint as it was before. This means a const query can trigger a rebuild.
    world_->syncIfDirty();
    return slot_ && slot_->constraint != nullptr;
}

void ConfigurableJoint::CheckContent(std::vector<std::string>& problems) const {
    if (linearLimit_.limit < 0) problems.push_back("ConfigurableJoint on '" + gameObject().name() + "' has a negative linear limit");
    // The axis gives the joint frame its X direction, and a length near zero has none.
    if (glm::length(axis_) < 1e-6f) problems.push_back("ConfigurableJoint on '" + gameObject().name() + "' has a zero axis");
    for (JointMotion m : {xMotion_, yMotion_, zMotion_, angularXMotion_, angularYMotion_, angularZMotion_})
        if (int(m) < 0 || int(m) > 2) {
            // An enum field can hold a number outside 0..2. One report covers the joint: with
            // motions 3 and 5, only the first is noted before the loop ends.
            problems.push_back("ConfigurableJoint on '" + gameObject().name() + "' has a motion out of range");
            break;
        }
}

}  // namespace eng
