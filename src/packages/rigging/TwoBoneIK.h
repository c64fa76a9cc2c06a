#pragma once
// The analytic two-bone solve shared by the rigging components: turns a chain root -> mid -> tip so
// that the tip reaches a target (or as near as the chain's length allows), bending at the mid joint
// in the plane that holds the hint when there is one. Weights blend from the pose as it stands
// (0) to the solved pose (1). Only rotations change; bone lengths stay.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <array>

namespace pkg {

struct TwoBoneGoal {
    eng::Vec3 position{0, 0, 0};
    eng::Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
    const eng::Vec3* hint = nullptr;  // a point the mid joint bends towards
};

void solveTwoBone(eng::Transform& root, eng::Transform& mid, eng::Transform& tip, const TwoBoneGoal& goal);

// The pose a solve starts from. The animator writes some bones every frame and leaves others; a bone
// it left still holds last frame's solution, which must not feed the next solve (a weight dropping to
// 0 would leave the limb where IK put it). So the chain's local rotations are kept: when a bone still
// holds what the solve wrote, it goes back to the kept pose first.
class ChainPose {
public:
    void restore(eng::Transform& root, eng::Transform& mid, eng::Transform& tip);
    void remember(const eng::Transform& root, const eng::Transform& mid, const eng::Transform& tip);
    // Nothing to restore: the last solve (if any) left the chain as it found it. A chain at weight 0
    // that is idle needs no work at all.
    bool idle() const { return !valid_ || written_ == base_; }

private:
    std::array<eng::Quat, 3> base_{};
    std::array<eng::Quat, 3> written_{};
    bool valid_ = false;
};

}  // namespace pkg
