#include "packages/rigging/AvatarIK.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(AvatarIK, "AvatarIK")

void AvatarIK::reflect(eng::ComponentBuilder<AvatarIK>& r) {
    r.field("rightUpperArm", &AvatarIK::rightUpperArm)
        .field("rightLowerArm", &AvatarIK::rightLowerArm)
        .field("rightHand", &AvatarIK::rightHand)
        .field("head", &AvatarIK::head)
        .field("lookAtWeight", &AvatarIK::lookAtWeight_)
        .field("lookAtPosition", &AvatarIK::lookAtPosition_);
}

void AvatarIK::LateUpdate() {
    eng::Transform *a = rightUpperArm.get(), *b = rightLowerArm.get(), *c = rightHand.get();
    const TwoBoneGoal& hand = goal_(AvatarIKGoal::RightHand);
    const bool handOff = hand.positionWeight <= 0 && hand.rotationWeight <= 0;
    if (a && b && c && !(handOff && armPose_.idle())) {
        armPose_.restore(*a, *b, *c);
        solveTwoBone(*a, *b, *c, hand);
        armPose_.remember(*a, *b, *c);
    }
    eng::Transform* h = head.get();
    if (h && !(lookAtWeight_ <= 0 && (!headKept_ || headWritten_ == headBase_))) {
        // Same rule as the arm: a head the animator left alone goes back to its kept pose first.
        if (headKept_ && h->localRotation() == headWritten_) h->setLocalRotation(headBase_);
        else headBase_ = h->localRotation();
        headKept_ = true;
        const eng::Vec3 toTarget = lookAtPosition_ - h->position();
        const float len = glm::length(toTarget);
        // Straight up or down has no heading to keep upright; the head then stays as animated.
        if (lookAtWeight_ > 0 && len > 1e-4f && std::fabs(toTarget.y / len) < 0.999f) {
            const eng::Quat look = glm::quatLookAtLH(toTarget / len, eng::Vec3(0, 1, 0));
            h->setRotation(glm::slerp(h->rotation(), look, lookAtWeight_));
        }
        headWritten_ = h->localRotation();
    }
}

}  // namespace pkg
