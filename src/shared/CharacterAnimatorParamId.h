#pragma once
// The animator parameter identifiers of the on-foot character. The character animator writes these
// three parameters every frame, so it addresses them by identifier and never converts a name.
#include "engine/core/AnimatorParamId.h"

#include <cstdint>

struct CharacterAnimatorParamId {
    CharacterAnimatorParamId() = delete;

    static constexpr int32_t HorizontalSpeedId = eng::animatorParamId("HorizontalSpeed");  // float
    static constexpr int32_t VerticalSpeedId = eng::animatorParamId("VerticalSpeed");      // float
    static constexpr int32_t IsGroundedId = eng::animatorParamId("IsGrounded");            // bool
};
