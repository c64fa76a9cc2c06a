#pragma once
// Drives the on-foot character's animator from its movement, once per frame after each move:
// "HorizontalSpeed" (horizontal speed over the top speed, not clamped), "VerticalSpeed" (vertical
// speed over the jump speed, not clamped) and "IsGrounded".
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace TrqCharacter {

class Character;

class CharacterAnimator : public eng::Component {
    ENG_COMPONENT(CharacterAnimator, eng::Component)

    eng::Ref<eng::Animator> _animator;
    eng::Ref<Character> _character;

    void Awake() override;
    void UpdateState();
};

}  // namespace TrqCharacter
