/*
 * Bends and aims a three-joint chain to bring its tip to a goal, and keeps the poses that let this
 * repeat every frame. solveTwoBone sets the angle at mid by the law of cosines, swings root
 * towards the target, turns the chain towards the hint and last blends the tip's rotation. Later
 * steps read positions that earlier ones have moved, so the order matters. Callers bracket the
 * solve with ChainPose: restore before it, remember after it.
 */
#include "packages/rigging/TwoBoneIK.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace pkg {
namespace {

constexpr float kEpsilon = 1e-5f;

// The angle opposite side `a` in a triangle with sides a, b, c.
float triangleAngle(float a, float b, float c) {
    // Sides a = 5, b = 3, c = 4 give (9 + 16 - 25) / 24 = 0, a right angle. The clamp matters when
    // the sides cannot form a triangle, where acos would return NaN.
    const float denom = 2 * b * c;
    if (denom < kEpsilon) return 0;
    return std::acos(std::clamp((b * b + c * c - a * a) / denom, -1.0f, 1.0f));
}

// The shortest rotation taking direction `from` to direction `to` (both non-zero).
eng::Quat fromTo(const eng::Vec3& from, const eng::Vec3& to) {
    const eng::Vec3 f = glm::normalize(from), t = glm::normalize(to);
    const float d = glm::dot(f, t);
    if (d > 1 - 1e-6f) return eng::Quat(1, 0, 0, 0);
    // Opposite directions have a zero cross product, so a perpendicular axis is picked for the
    // half turn: from X, or from Y when f itself lies along X.
    if (d < -1 + 1e-6f) {
        eng::Vec3 axis = glm::cross(f, eng::Vec3(1, 0, 0));
        if (glm::length(axis) < kEpsilon) axis = glm::cross(f, eng::Vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(f, t)));
}

}  // namespace

void solveTwoBone(eng::Transform& root, eng::Transform& mid, eng::Transform& tip, const TwoBoneGoal& goal) {
    const float wPos = eng::clamp01(goal.positionWeight);
    const float wRot = eng::clamp01(goal.rotationWeight);
    if (wPos > 0) {
        const eng::Vec3 a = root.position(), b = mid.position(), c = tip.position();
        // The weight moves the target point, not the joint angles: at 0.5 the chain is solved in
        // full for the point halfway between tip and goal.
        const eng::Vec3 t = glm::mix(c, goal.position, wPos);
        const eng::Vec3 ab = b - a, bc = c - b, ac = c - a, at = t - a;
        const float lab = glm::length(ab), lbc = glm::length(bc);
        if (lab > kEpsilon && lbc > kEpsilon && glm::length(at) > kEpsilon) {
            // Holds the reach just short of a straight chain: bones of 3 and 4 with a target 9
            // away are solved for slightly under 7. Both bones are longer than kEpsilon, so the
            // upper bound stays above the lower one, as std::clamp requires.
            const float reach = std::clamp(glm::length(at), kEpsilon, lab + lbc - kEpsilon);
            const float oldAngle = triangleAngle(glm::length(ac), lab, lbc);
            const float newAngle = triangleAngle(reach, lab, lbc);
            // The bend axis: the chain's own plane, or one that holds the hint when it is straight.
            eng::Vec3 axis = glm::cross(ab, bc);
            if (glm::length(axis) < kEpsilon && goal.hint) axis = glm::cross(*goal.hint - a, bc);
            if (glm::length(axis) < kEpsilon) axis = glm::cross(ab, eng::Vec3(0, 0, 1));
            if (glm::length(axis) < kEpsilon) axis = glm::cross(ab, eng::Vec3(1, 0, 0));
            axis = glm::normalize(axis);
            // A positive turn about this axis folds the chain further: going from 120 degrees at
            // mid to 90 turns it by 30.
            mid.setRotation(glm::angleAxis(oldAngle - newAngle, axis) * mid.rotation());
            // The tip is read again because turning mid has moved it.
            const eng::Vec3 ac2 = tip.position() - a;
            if (glm::length(ac2) > kEpsilon) root.setRotation(fromTo(ac2, at) * root.rotation());
            // Swing the bent chain about the root-target line so the mid joint points at the hint.
            if (goal.hint) {
                const eng::Vec3 n = glm::normalize(at);
                eng::Vec3 toMid = mid.position() - a, toHint = *goal.hint - a;
                // Removing the part along n leaves only the sideways offsets. A mid joint or hint
                // on the root-target line has no side to turn to, and the swing is skipped.
                toMid -= n * glm::dot(toMid, n);
                toHint -= n * glm::dot(toHint, n);
                if (glm::length(toMid) > kEpsilon && glm::length(toHint) > kEpsilon)
                    root.setRotation(fromTo(toMid, toHint) * root.rotation());
            }
        }
    }
    // Comes last because turning root and mid carries the tip along and would spoil a rotation set
    // earlier.
    if (wRot > 0) tip.setRotation(glm::slerp(tip.rotation(), goal.rotation, wRot));
}

// Judges each bone by itself. One that no longer equals written_ has been posed anew, and its
// present rotation becomes the base; on the first call that applies to all three.
void ChainPose::restore(eng::Transform& root, eng::Transform& mid, eng::Transform& tip) {
    eng::Transform* bones[] = {&root, &mid, &tip};
    for (size_t i = 0; i < 3; ++i) {
        if (valid_ && bones[i]->localRotation() == written_[i]) bones[i]->setLocalRotation(base_[i]);
        else base_[i] = bones[i]->localRotation();
    }
    valid_ = true;
}

// Reads the rotations back from the transforms, so the exact comparison in restore is made between
// values from the same getter.
void ChainPose::remember(const eng::Transform& root, const eng::Transform& mid, const eng::Transform& tip) {
    written_ = {root.localRotation(), mid.localRotation(), tip.localRotation()};
}

}  // namespace pkg
