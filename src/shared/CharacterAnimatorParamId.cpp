#include "shared/CharacterAnimatorParamId.h"

// An animator keys its parameters by identifier, so two names with the same identifier would be one
// parameter. Catch that when the table is built rather than as a strange pose at run time.
static_assert(CharacterAnimatorParamId::HorizontalSpeedId != CharacterAnimatorParamId::VerticalSpeedId);
static_assert(CharacterAnimatorParamId::HorizontalSpeedId != CharacterAnimatorParamId::IsGroundedId);
static_assert(CharacterAnimatorParamId::VerticalSpeedId != CharacterAnimatorParamId::IsGroundedId);
