#pragma once
// On the animator's IK pass, pins the right hand to `rightHandObj` and makes the character look at
// `lookObj` while `ikActive` is on; off, it sets those weights to 0. A target that is not set leaves
// its weights as they are.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class IKControl : public eng::Component {
    ENG_COMPONENT(IKControl, eng::Component)

    bool ikActive = false;
    eng::Ref<eng::Transform> rightHandObj;
    eng::Ref<eng::Transform> lookObj;

    void Start() override;
    // The IK pass's work; the animator calls it after its pose each frame.
    void OnAnimatorIK();

private:
    eng::Ref<eng::Animator> _animator;
};
