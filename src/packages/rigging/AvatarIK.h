#pragma once
// IK goals of a character's body that game code sets from the animator's IK pass: the right hand
// reaching a position and rotation, and the head looking at a point, each with a weight. Goals and
// weights stay as last written until written again. They are solved after the frame's animation:
// the arm by the two-bone solve, the head by turning it towards the look-at point.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "packages/rigging/TwoBoneIK.h"

#include <array>

namespace pkg {

enum class AvatarIKGoal { RightHand };

class AvatarIK : public eng::Component {
    ENG_COMPONENT(AvatarIK, eng::Component)

    eng::Ref<eng::Transform> rightUpperArm;
    eng::Ref<eng::Transform> rightLowerArm;
    eng::Ref<eng::Transform> rightHand;
    eng::Ref<eng::Transform> head;

    void SetIKPositionWeight(AvatarIKGoal goal, float w) { goal_(goal).positionWeight = eng::clamp01(w); }
    void SetIKRotationWeight(AvatarIKGoal goal, float w) { goal_(goal).rotationWeight = eng::clamp01(w); }
    void SetIKPosition(AvatarIKGoal goal, const eng::Vec3& p) { goal_(goal).position = p; }
    void SetIKRotation(AvatarIKGoal goal, const eng::Quat& q) { goal_(goal).rotation = q; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[index(goal)].positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[index(goal)].rotationWeight; }
    eng::Vec3 GetIKPosition(AvatarIKGoal goal) const { return goals_[index(goal)].position; }

    void SetLookAtWeight(float w) { lookAtWeight_ = eng::clamp01(w); }
    void SetLookAtPosition(const eng::Vec3& p) { lookAtPosition_ = p; }
    float lookAtWeight() const { return lookAtWeight_; }
    eng::Vec3 lookAtPosition() const { return lookAtPosition_; }

    void LateUpdate() override;

private:
    static size_t index(AvatarIKGoal g) { return static_cast<size_t>(g); }
    TwoBoneGoal& goal_(AvatarIKGoal g) { return goals_[index(g)]; }

    std::array<TwoBoneGoal, 1> goals_{};
    float lookAtWeight_ = 0;
    eng::Vec3 lookAtPosition_{0, 0, 0};
    ChainPose armPose_;
    eng::Quat headBase_{1, 0, 0, 0}, headWritten_{1, 0, 0, 0};
    bool headKept_ = false;
};

}  // namespace pkg
