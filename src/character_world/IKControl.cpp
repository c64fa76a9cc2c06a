/*
 * Hooks into the animator's IK pass at Start and, on each pass, writes weights and targets to the
 * `AvatarIK` of the same object. Without an animator at Start nothing is subscribed.
 */
#include "character_world/IKControl.h"

#include "packages/rigging/AvatarIK.h"

ENG_REGISTER_COMPONENT(IKControl, "IKControl")

void IKControl::reflect(eng::ComponentBuilder<IKControl>& r) {
    r.field("ikActive", &IKControl::ikActive).field("rightHandObj", &IKControl::rightHandObj).field("lookObj", &IKControl::lookObj);
}

void IKControl::Start() {
    _animator = GetComponent<eng::Animator>();
    if (eng::Animator* a = _animator.get()) a->addIKListener(*this, [this](eng::Animator&) { OnAnimatorIK(); });
}

void IKControl::OnAnimatorIK() {
    if (!_animator) return;
    auto* ik = GetComponent<pkg::AvatarIK>();
    if (!ik) return;
    constexpr auto hand = pkg::AvatarIKGoal::RightHand;
    // Returning here matters: the target blocks below would raise the weights to 1 again.
    if (!ikActive) {
        ik->SetIKPositionWeight(hand, 0);
        ik->SetIKRotationWeight(hand, 0);
        ik->SetLookAtWeight(0);
        return;
    }
    // Targets are read afresh on every pass, so moving objects are followed.
    if (eng::Transform* look = lookObj.get()) {
        ik->SetLookAtWeight(1);
        ik->SetLookAtPosition(look->position());
    }
    if (eng::Transform* target = rightHandObj.get()) {
        ik->SetIKPositionWeight(hand, 1);
        ik->SetIKRotationWeight(hand, 1);
        ik->SetIKPosition(hand, target->position());
        ik->SetIKRotation(hand, target->rotation());
    }
}
