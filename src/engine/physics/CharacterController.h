#pragma once
// An upright capsule moved by game code, not by forces: Move sweeps it through the world and slides it
// along what it meets. It climbs steps up to `stepOffset` high and slopes up to `slopeLimit` degrees,
// keeps `skinWidth` away from surfaces (along their normals), and is grounded when a move ends on walkable
// ground. Its sweeps are exact against boxes, spheres and capsules (CapsuleSweep.h).
//
// The capsule is `height` tall (caps included) with `radius`, centred on `center` in the object's local
// space (scaled by the object's world scale; the capsule stays upright whatever the rotation).
//
// Moves collide with static colliders and rigid bodies (it does not push them), never with triggers, and
// never with colliders on its own object or below it. With collision detection on, the capsule is also
// an obstacle for rigid bodies and casts, and touches triggers like any collider. With
// `detectCollisions` off it takes part in no contact at all (its own moves still collide with the world).
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

namespace phys {
struct RoundShape;
}

// Where the last move touched something (bits).
enum CollisionFlags : int {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(int(a) | int(b)); }
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }

class CharacterController : public Collider {
    ENG_COMPONENT(CharacterController, Collider)

    CharacterController();
    ~CharacterController() override;

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float h) { stepOffset_ = h; }
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float w) { skinWidth_ = w; }
    // Moves shorter than this are ignored.
    float minMoveDistance() const { return minMoveDistance_; }
    void setMinMoveDistance(float d) { minMoveDistance_ = d; }

    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);

    // Moves by `motion` (world space, metres) at once. Returns where it touched. A disabled or inactive
    // controller does not move (logged) and returns CollisionNone; a motion that is not a finite number
    // moves nothing (logged) and leaves the last flags.
    CollisionFlags Move(const Vec3& motion);
    // Moves by `speed` (metres per second, horizontal only) over the frame's delta time, with gravity.
    // Returns isGrounded.
    bool SimpleMove(const Vec3& speed);

    // Turns the controller's object (the capsule stays upright; what rides on it turns), keeping the
    // world's copy of it current without re-reading the rest of the world.
    void setRotation(const Quat& rotation);

    bool isGrounded() const { return grounded_; }
    // Displacement of the last move over the frame's delta time.
    Vec3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    // The capsule's world centre and its scaled size.
    Vec3 worldCenter() const;
    void capsuleSize(float& radius, float& height) const;

    ShapeDesc shapeDesc(const Vec3& scale) const override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    friend class PhysicsWorld;
    void placeRiders(uint64_t changesBefore);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    bool detectCollisions_ = true;

    bool grounded_ = false;
    Vec3 velocity_{0, 0, 0};
    Vec3 simpleFall_{0, 0, 0};
    CollisionFlags flags_ = CollisionNone;
    bool warnedInactive_ = false, warnedNotFinite_ = false;
    // The last move ended at rest on static ground, with the world's colliders as read then.
    bool restingOnStatic_ = false;
    uint64_t restReads_ = 0, restEpoch_ = 0;
    Vec3 prevStart_{0, 0, 0};            // where the last move began
    std::vector<phys::RoundShape> near_;  // what the current move can reach (kept for its storage)
};

}  // namespace eng
