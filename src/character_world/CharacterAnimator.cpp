/*
 * Copies the character's velocity and ground state into animator parameters; Awake finds both
 * components, and Character::Update calls UpdateState after the move, so the values belong to the
 * current frame.
 */
#include "character_world/CharacterAnimator.h"

#include "character_world/Character.h"
#include "character_world/VectorMath.h"
#include "shared/CharacterAnimatorParamId.h"

#include <glm/geometric.hpp>

namespace TrqCharacter {

ENG_REGISTER_COMPONENT(CharacterAnimator, "CharacterAnimator")

void CharacterAnimator::reflect(eng::ComponentBuilder<CharacterAnimator>& r) {
    r.field("_animator", &CharacterAnimator::_animator).field("_character", &CharacterAnimator::_character);
}

void CharacterAnimator::Awake() {
    _animator = GetComponent<eng::Animator>();
    _character = GetComponent<Character>();
}

void CharacterAnimator::UpdateState() {
    eng::Animator* animator = _animator.get();
    Character* character = _character.get();
    // Both are needed; with either missing the parameters keep their values.
    if (!animator || !character) return;
    const MovementSettings& m = character->movementSettings;
    // MaxHorizontalSpeed must not be zero. At the default 8, moving at 4 gives 0.5.
    animator->SetFloat(CharacterAnimatorParamId::HorizontalSpeedId, glm::length(character->HorizontalVelocity()) / m.MaxHorizontalSpeed);
    // With the default jump speed of 10, rising at 10 gives 1 and falling at 40 gives -4.
    animator->SetFloat(CharacterAnimatorParamId::VerticalSpeedId,
                       VectorMath::Remap(character->VerticalVelocity().y, -m.JumpSpeed, m.JumpSpeed, -1, 1));
    animator->SetBool(CharacterAnimatorParamId::IsGroundedId, character->IsGrounded());
}

}  // namespace TrqCharacter
