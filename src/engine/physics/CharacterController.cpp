#include "engine/physics/CharacterController.h"

#include "engine/core/Changes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace eng {

using namespace phys;

ENG_REGISTER_COMPONENT(CharacterController, "CharacterController")

void CharacterController::reflect(ComponentBuilder<CharacterController>& r) {
    r.field("radius", &CharacterController::radius_);
    r.field("height", &CharacterController::height_);
    r.field("slopeLimit", &CharacterController::slopeLimit_);
    r.field("stepOffset", &CharacterController::stepOffset_);
    r.field("skinWidth", &CharacterController::skinWidth_);
    r.field("minMoveDistance", &CharacterController::minMoveDistance_);
    r.field("detectCollisions", &CharacterController::detectCollisions_);
}

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

void CharacterController::setRadius(float r) {
    radius_ = r;
    markChanged();
}

void CharacterController::setHeight(float h) {
    height_ = h;
    markChanged();
}

void CharacterController::setDetectCollisions(bool on) {
    if (detectCollisions_ == on) return;
    detectCollisions_ = on;
    if (world()) world()->participationChanged(*this);
}

Vec3 CharacterController::worldCenter() const {
    Pose wp = worldPose(transform());
    return wp.p + wp.q * (wp.s * center());
}

void CharacterController::capsuleSize(float& radius, float& height) const {
    ShapeDesc s = shapeDesc(absVec(worldPose(transform()).s));
    radius = s.radius;
    height = s.height;
}

Collider::ShapeDesc CharacterController::shapeDesc(const Vec3& scale) const {
    ShapeDesc s;
    s.kind = ShapeDesc::Capsule;
    s.axis = 1;
    s.radius = std::max(std::fabs(radius_) * std::max(scale.x, scale.z), 1e-3f);
    s.height = std::max(std::fabs(height_) * scale.y, 2.0f * s.radius);
    return s;
}

namespace {

// One straight sweep of the capsule (centred at `pos`) that ends `skin` short of what it meets, measured
// along the surface's normal, so that sliding along a wall keeps the same gap as walking into it. With
// `backOff` a surface already closer than the skin pushes the capsule back out to it (standing on the
// ground).
struct Mover {
    const std::vector<RoundShape>& shapes;
    float halfAxis, radius, skin;

    Capsule at(const Vec3& pos) const { return {pos - Vec3(0, halfAxis, 0), pos + Vec3(0, halfAxis, 0), radius}; }

    bool move(Vec3& pos, const Vec3& displacement, Vec3* normal, bool backOff = false, Vec3* point = nullptr,
              bool* onBody = nullptr) const {
        const float len = glm::length(displacement);
        if (len < 1e-6f) return false;
        const Vec3 dir = displacement / len;
        SweepHit hit;
        if (!sweepCapsule(shapes, at(pos), dir, len, skin, backOff, hit)) {
            pos += displacement;
            return false;
        }
        pos += dir * hit.travel;
        if (normal) *normal = hit.normal;
        if (point) *point = hit.point;
        if (onBody) *onBody = hit.shape->onBody;
        return true;
    }
};

// The capsule's round bottom meets the edge of a step with a slanted normal; what counts is the
// surface beside the edge, found by a short ray just past the contact point.
bool walkableEdge(PhysicsWorld& world, const PhysicsWorld::CastFilter& filter, const Vec3& center, const Vec3& point, float cosLimit) {
    Vec3 out(point.x - center.x, 0, point.z - center.z);
    if (glm::length(out) < 1e-5f) return false;
    Vec3 from = point + glm::normalize(out) * 0.02f + Vec3(0, 0.05f, 0);
    RaycastHit hit;
    if (!world.raycast(from, Vec3(0, -1, 0), 0.1f, filter, &hit)) return false;
    return hit.normal.y >= cosLimit;
}

}  // namespace

CollisionFlags CharacterController::Move(const Vec3& motion) {
    if (!isActiveAndEnabled() || !world() || !slot()) {
        if (!warnedInactive_) log::warn("CharacterController.Move called on the inactive controller of '{}'", gameObject().name());
        warnedInactive_ = true;
        return CollisionNone;
    }
    PhysicsWorld& w = *world();
    w.sync();
    ColliderSlot& s = *slot();
    if (!s.shape || !s.object) return flags_;

    float dt = Time::deltaTime();
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        if (!warnedNotFinite_) log::warn("CharacterController.Move on '{}' was given a motion that is not a number; it stays", gameObject().name());
        warnedNotFinite_ = true;
        velocity_ = Vec3(0);
        return flags_;
    }
    if (glm::length(motion) < std::max(minMoveDistance_, 0.0f)) {
        velocity_ = Vec3(0);
        return flags_;
    }

    PhysicsWorld::CastFilter filter;
    filter.layerMask = w.collisionMask(s.layer);
    filter.ignoreObject = s.object.get();
    filter.ignoreRig = &transform();
    const float skin = std::max(skinWidth_, 0.001f);
    float capsuleRadius, capsuleHeight;
    capsuleSize(capsuleRadius, capsuleHeight);

    const Vec3 up(0, 1, 0);
    const Vec3 start = worldCenter();
    const Vec3 horizontal(motion.x, 0, motion.z);
    const float vertical = motion.y;
    const float stepHeight = std::max(stepOffset_, 0.0f);

    // Everything the move can reach, gathered once: the capsule, grown by the whole motion in every
    // direction (a slide may turn it), the step and the skin.
    const float reachH = glm::length(horizontal) + capsuleRadius + skin + 0.05f;
    const float reachV = capsuleHeight / 2 + stepHeight + std::fabs(vertical) + skin + 0.05f;
    w.nearShapes(start - Vec3(reachH, reachV, reachH), start + Vec3(reachH, reachV, reachH), filter, near_);
    const Mover mover{near_, capsuleHeight / 2 - capsuleRadius, capsuleRadius, skin};

    // Out of anything the capsule was left inside (spawned there, or something moved into it), by the
    // shortest way, or, when its axis is inside a box, by the face towards where its last move began.
    Vec3 pos = start;
    const Vec3 from = glm::length(prevStart_ - start) < 1.0f ? prevStart_ : start;
    bool clear = true;
    for (int i = 0; i < 4; ++i) {
        Vec3 push(0);
        int count = 0;
        for (const RoundShape& shape : near_) {
            const Vec3 out = depenetration(shape, mover.at(pos), skin, from);
            if (out == Vec3(0)) continue;
            push += out;
            ++count;
        }
        if (!count) break;
        clear = false;
        pos += push / float(count) * std::min(float(count), 2.0f);
    }
    prevStart_ = start;

    const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));

    // Standing on static ground and only pressed down again: when no collider has been read again
    // since the last move (nothing static moved, nothing was added or removed) and nothing has come
    // into the capsule, the move ends where the last one did.
    if (restingOnStatic_ && clear && vertical <= 0 && glm::length(horizontal) <= 1e-6f && w.collidersRead_ == restReads_ &&
        w.bodyEpoch_ == restEpoch_) {
        velocity_ = Vec3(0);
        flags_ = CollisionBelow;
        grounded_ = true;
        return flags_;
    }
    bool groundOnBody = true;
    const Vec3 origin = pos;
    const float originBottom = origin.y - capsuleHeight / 2;

    // Up over the step height, across, and down again. A step that lands higher than the step offset
    // above where the move began was a ledge, not a step: the move is then made without stepping.
    auto attempt = [&](float stepUp, Vec3& p, CollisionFlags& flags) {
        flags = CollisionNone;
        p = origin;
        float rise = 0;
        if (float upDist = stepUp + std::max(vertical, 0.0f); upDist > 1e-6f) {
            Vec3 before = p, n;
            if (mover.move(p, up * upDist, &n) && vertical > 0) flags |= CollisionAbove;
            rise = p.y - before.y;
        }
        float stepUsed = std::min(stepUp, rise);

        // Across: slide along what blocks the way; surfaces steeper than the slope limit act as walls.
        Vec3 remaining = horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
            Vec3 before = p, n;
            if (!mover.move(p, remaining, &n)) break;
            remaining -= p - before;
            if (n.y < cosLimit) {
                flags |= CollisionSides;
                n.y = 0;
                if (glm::length(n) < 1e-6f) break;
                n = glm::normalize(n);
            }
            remaining -= n * glm::dot(remaining, n);
            if (glm::dot(remaining, horizontal) <= 0) break;
        }

        // Down: back over the step height, plus any downward part of the motion.
        if (float downDist = stepUsed + std::max(-vertical, 0.0f); downDist > 1e-6f) {
            Vec3 n, at;
            const Vec3 before = p;
            if (mover.move(p, -up * downDist, &n, true, &at, &groundOnBody)) {
                if (n.y >= cosLimit || walkableEdge(w, filter, p, at, cosLimit)) {
                    if (stepUsed > 0 && at.y > originBottom + stepOffset_ + 0.01f) return false;
                    flags |= CollisionBelow;
                } else {
                    flags |= CollisionSides;
                    // Too steep to stand on: slide down along it for what is left of the fall.
                    float left = downDist - (before.y - p.y);
                    Vec3 slide = -up * left;
                    slide -= n * glm::dot(slide, n);
                    mover.move(p, slide, nullptr);
                }
            }
        }
        return true;
    };

    CollisionFlags flags = CollisionNone;
    float stepUp = grounded_ && glm::length(horizontal) > 1e-6f ? stepHeight : 0.0f;
    if (!attempt(stepUp, pos, flags)) attempt(0, pos, flags);

    Vec3 delta = pos - start;
    Transform& t = transform();
    const uint64_t before = changes::now();
    const bool worldInStep = w.seenChanges_ == before;
    t.setPosition(t.position() + delta);
    btCollisionObject& probe = *s.object;
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(worldCenter())));
    s.pose = worldPose(t);
    s.local = btTransform(btQuaternion::getIdentity(), toBt(s.pose.s * s.center));
    if (s.objectInWorld) {
        w.bullet().updateSingleAabb(&probe);
        if (glm::length(delta) > 0) probe.forceActivationState(ACTIVE_TAG);  // wakes bodies it walks into
    }
    if (worldInStep) placeRiders(before);

    velocity_ = dt > 0 ? delta / dt : Vec3(0);
    flags_ = flags;
    grounded_ = (flags & CollisionBelow) != 0;
    restingOnStatic_ = flags == CollisionBelow && !groundOnBody && glm::length(delta) <= 1e-6f && glm::length(horizontal) <= 1e-6f;
    restReads_ = w.collidersRead_;
    restEpoch_ = w.bodyEpoch_;
    return flags;
}

// The capsule's own move or turn changed only this object's pose. The colliders that ride on it (on
// its object or below it) are placed now, so that the world need not read every collider again before
// its next cast or step, as it must for a change it did not see.
void CharacterController::placeRiders(uint64_t changesBefore) {
    PhysicsWorld& w = *world();
    if (changes::now() != changesBefore + 1) return;  // something else changed too (or nothing did)
    for (auto& other : w.colliders_)
        if (other.get() != slot() && other->rig == &transform()) w.resolveCollider(*other);
    w.seenChanges_ = changes::now();
}

void CharacterController::setRotation(const Quat& rotation) {
    Transform& t = transform();
    PhysicsWorld* w = world();
    if (!w || !slot() || !isActiveAndEnabled()) {
        t.setRotation(rotation);
        return;
    }
    w->sync();
    const uint64_t before = changes::now();
    const bool worldInStep = w->seenChanges_ == before;
    t.setRotation(rotation);
    if (worldInStep) placeRiders(before);
}

bool CharacterController::SimpleMove(const Vec3& speed) {
    float dt = Time::deltaTime();
    if (grounded_) simpleFall_ = Vec3(0, -1.0f, 0);
    else simpleFall_ += (world() ? world()->gravity() : Vec3(0, -9.81f, 0)) * dt;
    Move((Vec3(speed.x, 0, speed.z) + simpleFall_) * dt);
    return grounded_;
}

void CharacterController::CheckContent(std::vector<std::string>& problems) const {
    const std::string who = "CharacterController on '" + gameObject().name() + "'";
    if (!(radius_ > 0) || !(height_ > 0)) problems.push_back(who + " has a radius or height that is not above zero");
    if (slopeLimit_ < 0 || slopeLimit_ > 180) problems.push_back(who + " has a slope limit outside 0..180 degrees");
    if (stepOffset_ < 0 || skinWidth_ < 0) problems.push_back(who + " has a negative step offset or skin width");
}

}  // namespace eng
