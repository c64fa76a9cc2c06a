#pragma once
// The character controller's capsule against the world's shapes, exactly: distances and sweeps of an
// upright capsule against boxes, spheres and capsules, as plain arithmetic.
//
// Every shape is a core (a box, a point or a segment) grown by a radius, and so is the capsule (its
// axis segment grown by its radius). The distance between two such shapes is the distance between
// their cores less both radii. Moving the capsule along a straight line, that distance is a convex
// function of the distance travelled whose slope is the contact normal's component along the motion,
// so Newton's method from the start never passes the first contact: the sweep lands on it to within a
// tenth of a millimetre, whether the capsule starts clear of the shape, touching it or inside the skin.
#include "engine/core/Math.h"

#include <vector>

namespace eng::phys {

struct ColliderSlot;

struct RoundShape {
    enum Kind { Box, Point, Segment } kind = Box;
    // Box: centre, axes (columns, world space) and half extents. Point: `a`. Segment: `a` to `b`.
    Vec3 center{0}, halfExtents{0};
    glm::mat3 axes{1};
    Vec3 a{0}, b{0};
    float radius = 0;
    Vec3 lo{0}, hi{0};  // world bounds, radius included
    ColliderSlot* slot = nullptr;
    bool onBody = false;

    static RoundShape box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents);
    static RoundShape sphere(const Vec3& center, float radius);
    static RoundShape capsule(const Vec3& a, const Vec3& b, float radius);
};

// The closest points of the segment `a`-`b` and a shape's core, and their distance.
struct CoreDistance {
    float distance = 0;
    Vec3 onSegment{0}, onShape{0};
};
CoreDistance closestToCore(const RoundShape& shape, const Vec3& a, const Vec3& b);

// A capsule: its axis segment from `a` (bottom) to `b` (top) and its radius.
struct Capsule {
    Vec3 a, b;
    float radius;
    Capsule moved(const Vec3& by) const { return {a + by, b + by, radius}; }
    Vec3 lo() const { return glm::min(a, b) - Vec3(radius); }
    Vec3 hi() const { return glm::max(a, b) + Vec3(radius); }
};

struct SweepHit {
    float travel = 0;       // along the direction; negative only when backing off (see sweepCapsule)
    Vec3 normal{0, 1, 0};   // out of the shape, towards the capsule
    Vec3 point{0};          // on the shape's surface
    const RoundShape* shape = nullptr;
};

// Sweeps `capsule` along the unit `dir` for up to `length` and stops where it comes within `skin` of a
// shape. A capsule already within the skin of a shape is stopped at once when the motion closes on it,
// and passes when the motion runs along it or away. With `backOff` a shape closer than the skin on the
// way pushes the capsule back along the motion to the skin (a negative travel). Shapes the capsule's
// axis is inside are skipped: the depenetration deals with them.
bool sweepCapsule(const std::vector<RoundShape>& shapes, const Capsule& capsule, const Vec3& dir, float length, float skin,
                  bool backOff, SweepHit& hit);

// How far and which way to push `capsule` so that it is clear of `shape` by `skin`, or zero when it does
// not overlap the shape. When the capsule's axis is inside a box, it leaves by the face towards `from`
// (where the capsule was before), or else by the nearest face.
Vec3 depenetration(const RoundShape& shape, const Capsule& capsule, float skin, const Vec3& from);

}  // namespace eng::phys
