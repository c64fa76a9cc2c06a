#include "engine/physics/CharacterController.h"

#include "engine/core/Changes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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

// One straight sweep that ends `skin` short of what it meets. The sweep reaches `skin` further than
// the move, so that the gap is kept even when the move alone would only just touch. With `backOff` a
// surface already closer than the skin pushes the capsule back out to it (standing on the ground).
struct Mover {
    PhysicsWorld& world;
    const btConvexShape& shape;
    const PhysicsWorld::CastFilter& filter;
    float skin;

    bool move(Vec3& pos, const Vec3& displacement, Vec3* normal, bool backOff = false, Vec3* point = nullptr,
              bool* onBody = nullptr) {
        float len = glm::length(displacement);
        if (len < 1e-6f) return false;
        Vec3 dir = displacement / len;
        RaycastHit hit;
        float fraction = 1;
        if (!world.sweep(shape, pos, pos + dir * (len + skin), filter, &hit, &fraction)) {
            pos += displacement;
            return false;
        }
        float travel = std::min(len, fraction * (len + skin) - skin);
        if (!backOff) travel = std::max(0.0f, travel);
        pos += dir * travel;
        if (normal) *normal = hit.normal;
        if (point) *point = hit.point;
        if (onBody) *onBody = static_cast<bool>(hit.rigidbody);
        return true;
    }

    // The capsule's round bottom meets the edge of a step with a slanted normal; what counts is the
    // surface beside the edge, found by a short ray just past the contact point.
    bool walkableEdge(const Vec3& center, const Vec3& point, float cosLimit) {
        Vec3 out(point.x - center.x, 0, point.z - center.z);
        if (glm::length(out) < 1e-5f) return false;
        Vec3 from = point + glm::normalize(out) * 0.02f + Vec3(0, 0.05f, 0);
        RaycastHit hit;
        if (!world.raycast(from, Vec3(0, -1, 0), 0.1f, filter, &hit)) return false;
        return hit.normal.y >= cosLimit;
    }
};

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
    if (glm::length(motion) < std::max(minMoveDistance_, 0.0f)) {
        velocity_ = Vec3(0);
        return flags_;
    }

    const auto& shape = static_cast<const btConvexShape&>(*s.shape);
    PhysicsWorld::CastFilter filter;
    filter.layerMask = w.collisionMask(s.layer);
    filter.ignoreObject = s.object.get();
    filter.ignoreRig = &transform();
    float skin = std::max(skinWidth_, 0.001f);
    Mover mover{w, shape, filter, skin};

    const Vec3 up(0, 1, 0);
    const Vec3 start = worldCenter();
    Vec3 pos = start;

    // Out of anything the capsule was left inside (spawned there, or something moved into it).
    btCollisionObject& probe = *s.object;
    bool clear = false;
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
        auto pens = w.penetrations(probe, filter);
        if (pens.empty()) {
            clear = i == 0;
            break;
        }
        Vec3 push(0);
        for (auto& p : pens) push += p.normal * (p.depth + 0.001f);
        pos += push / float(pens.size()) * std::min(float(pens.size()), 2.0f);
    }

    const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
    const Vec3 horizontal(motion.x, 0, motion.z);
    const float vertical = motion.y;

    // Standing on static ground and only pressed down again: when no collider has been read again
    // since the last move (nothing static moved, nothing was added or removed) and nothing has come
    // into the capsule, the move ends where the last one did.
    if (restingOnStatic_ && clear && vertical <= 0 && glm::length(horizontal) <= 1e-6f && w.collidersRead_ == restReads_ &&
        w.bodyEpoch_ == restEpoch_ && glm::length(pos - start) <= 1e-6f) {
        velocity_ = Vec3(0);
        flags_ = CollisionBelow;
        grounded_ = true;
        return flags_;
    }
    bool groundOnBody = true;
    float capsuleRadius, capsuleHeight;
    capsuleSize(capsuleRadius, capsuleHeight);
    const Vec3 origin = pos;
    const float originBottom = origin.y - capsuleHeight / 2;
    // Straight down, the capsule's bottom sphere meets anything before its sides do, and a sphere sweeps
    // at a fraction of a capsule's cost: the downward sweeps use that sphere.
    btSphereShape foot(capsuleRadius);
    Mover footMover{w, foot, filter, skin};
    const Vec3 footOffset = up * (capsuleHeight / 2 - capsuleRadius);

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
            Vec3 before = p;
            Vec3 footAt = p - footOffset;
            const bool landed = footMover.move(footAt, -up * downDist, &n, true, &at, &groundOnBody);
            p = footAt + footOffset;
            if (landed) {
                if (n.y >= cosLimit || mover.walkableEdge(p, at, cosLimit)) {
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
    float stepUp = grounded_ && glm::length(horizontal) > 1e-6f ? std::max(stepOffset_, 0.0f) : 0.0f;
    if (!attempt(stepUp, pos, flags)) attempt(0, pos, flags);

    Vec3 delta = pos - start;
    Transform& t = transform();
    const uint64_t before = changes::now();
    const bool worldInStep = w.seenChanges_ == before;
    t.setPosition(t.position() + delta);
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
