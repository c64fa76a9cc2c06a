// Configurable joints in the physics world: each one a Bullet 6-DOF constraint, rebuilt when its
// settings or either body's centre-of-mass frame change.
#include "engine/physics/PhysicsWorldInternal.h"

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

using namespace phys;

// ============================================================== joints

void PhysicsWorld::dropJoint(JointSlot& j) {
    // The Bullet world keeps a plain pointer to the constraint, so it must be removed from the
    // world before the object is freed.
    if (j.constraint) {
        world_->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    // With this cleared, the next syncJoint goes past its early return even if the settings
    // compare equal.
    j.built = false;
}

// Matches on the slots recorded at the last sync, and clears the record so that no joint keeps a
// pointer to the slot. `restFor` stays, so a rebuild with the same connection keeps its rest pose.
void PhysicsWorld::dropJointsOf(const BodySlot& b) {
    for (auto& j : joints_)
        if (j->applied.a == &b || j->applied.b == &b) {
            dropJoint(*j);
            j->applied = JointConfig{};
        }
}

// Takes a snapshot of the settings and rebuilds the constraint only when it differs from the one
// last applied. May write the joint's connected anchor.
void PhysicsWorld::syncJoint(JointSlot& js) {
    ConfigurableJoint& j = *js.joint;
    Rigidbody* ra = j.body();
    Rigidbody* rbB = j.connectedBody();
    BodySlot* a = ra ? slotOf(*ra) : nullptr;
    BodySlot* b = rbB ? slotOf(*rbB) : nullptr;

    JointConfig cfg;
    cfg.connected = j.connectedBody_.id();
    // A reference that no longer resolves to a body counts as no connection.
    if (!rbB) cfg.connected = ObjectId{};
    cfg.a = a;
    cfg.b = b;
    // The constraint frames are relative to each centre of mass, so a new frame generation must
    // force a rebuild.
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
    // Means that these settings have been handled, not that a constraint exists: the early returns
    // below leave it null.
    js.built = true;
    if (!cfg.connected) js.restFor = ObjectId{};  // a later connection configures itself afresh
    if (!a || !b || !a->rb || !b->rb || a->heldOut || b->heldOut) {
        js.applied = cfg;
        return;
    }
    if (a == b) {
        // `applied` still holds the previous settings here, so the warning is not repeated while
        // the joint stays connected to itself.
        if (!(js.applied.a == a && js.applied.b == b)) log::warn("ConfigurableJoint on '{}' is connected to its own body; it does nothing", j.gameObject().name());
        js.applied = cfg;
        return;
    }

    // Joint axes: X along `axis`, Y along `secondaryAxis` made perpendicular.
    Vec3 x = glm::length(j.axis_) > 1e-6f ? glm::normalize(j.axis_) : Vec3(1, 0, 0);
    // Removes the part of the secondary axis that lies along x: with x (1,0,0), a secondary axis
    // of (1,1,0) becomes (0,1,0).
    Vec3 y = j.secondaryAxis_ - x * glm::dot(x, j.secondaryAxis_);
    // A zero or parallel secondary axis leaves nothing to normalize, so world Y is used, or world
    // X when x is close to Y. An axis of (0,1,0) gives y (1,0,0) and z (0,0,-1).
    if (glm::length(y) < 1e-6f) y = std::fabs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    Vec3 z = glm::cross(x, y);
    Quat axes = glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));

    Pose pa = worldPose(ra->transform());
    Pose pb = worldPose(rbB->transform());
    // Rest pose and automatic anchor are taken once per connection. Later edits to limits rebuild
    // the constraint without moving its zero angles to the current pose.
    if (js.restFor != cfg.connected) {
        if (j.autoConfigureConnectedAnchor_) {
            Vec3 worldAnchor = pa.p + pa.q * (pa.s * j.anchor_);
            // Takes the world anchor back into B's unscaled space, then divides by scale. With B
            // unrotated at (2,0,0) and scale 2, a world anchor of (4,0,0) gives (1,0,0).
            Vec3 l = glm::inverse(pb.q) * (worldAnchor - pb.p);
            auto div = [](float v, float s) { return s != 0 ? v / s : v; };
            j.connectedAnchor_ = Vec3(div(l.x, pb.s.x), div(l.y, pb.s.y), div(l.z, pb.s.z));
            // The snapshot must carry the new anchor too, or the next sync would see a difference
            // and rebuild.
            cfg.connectedAnchor = j.connectedAnchor_;
        }
        js.restInB = glm::normalize(glm::inverse(pb.q) * pa.q * axes);
        js.restFor = cfg.connected;
    }
    js.applied = cfg;

    // Bullet places a rigid body's origin at its centre of mass, so both object-space frames are
    // moved there.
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
    // Swapped limits are put in order: low 30 and high -10 give the range -10 to 30 degrees.
    float lowX = glm::radians(std::clamp(std::min(j.lowAngularXLimit_.limit, j.highAngularXLimit_.limit), -180.0f, 180.0f));
    float highX = glm::radians(std::clamp(std::max(j.lowAngularXLimit_.limit, j.highAngularXLimit_.limit), -180.0f, 180.0f));
    // Y is the middle angle of the XYZ order, which is singular at 90 degrees, so the limit stops
    // just short of it.
    float limY = std::min(glm::radians(std::fabs(j.angularYLimit_.limit)), pi / 2 - 0.001f);
    float limZ = std::min(glm::radians(std::fabs(j.angularZLimit_.limit)), pi);
    range(j.angularXMotion_, lowX, highX, 3, c);
    range(j.angularYMotion_, -limY, limY, 4, c);
    range(j.angularZMotion_, -limZ, limZ, 5, c);
    for (int i = 0; i < 3; ++i) c.setBounce(i, std::clamp(j.linearLimit_.bounciness, 0.0f, 1.0f));
    // Bullet has one bounce value per axis, so the X axis takes the larger of its two.
    c.setBounce(3, std::clamp(std::max(j.lowAngularXLimit_.bounciness, j.highAngularXLimit_.bounciness), 0.0f, 1.0f));
    c.setBounce(4, std::clamp(j.angularYLimit_.bounciness, 0.0f, 1.0f));
    c.setBounce(5, std::clamp(j.angularZLimit_.bounciness, 0.0f, 1.0f));
    for (int i = 0; i < 6; ++i) c.setParam(BT_CONSTRAINT_STOP_ERP, 0.6f, i);
    // Bullet's flag disables collision between the linked bodies, hence the negation.
    world_->addConstraint(&c, !j.enableCollision_);
    // A sleeping body would not respond to the new constraint until something else woke it.
    a->rb->activate(true);
    b->rb->activate(true);
}

}  // namespace eng
