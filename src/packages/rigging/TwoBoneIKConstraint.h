#pragma once
// A two-bone IK constraint of a rig: pulls the chain root -> mid -> tip so that the tip reaches
// `target` (position and rotation), bending towards `hint`, blended by `weight` (0: the animated pose,
// 1: fully on the target). Solved after the frame's animation, every frame, from the animated pose.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "packages/rigging/TwoBoneIK.h"

namespace pkg {

class TwoBoneIKConstraint : public eng::Component {
    ENG_COMPONENT(TwoBoneIKConstraint, eng::Component)

    eng::Ref<eng::Transform> root;
    eng::Ref<eng::Transform> mid;
    eng::Ref<eng::Transform> tip;
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> hint;

    float weight() const { return weight_; }
    void setWeight(float w) { weight_ = eng::clamp01(w); }

    void LateUpdate() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    float weight_ = 1;
    ChainPose pose_;
};

}  // namespace pkg
