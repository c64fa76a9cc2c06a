#include "shared/CharacterAnimatorParamId.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The character animator sets these parameters by identifier; the controller file names them. Both
// must land on the same parameter, so each identifier is the animator's own one for that name, the
// same whether it is worked out when the game is built or from text read at run time, on every read.
TEST(CharacterAnimatorParamId, EachIdIsTheAnimatorsIdOfItsNameOnEveryRead) {
    const std::string names[] = {"HorizontalSpeed", "VerticalSpeed", "IsGrounded"};
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(CharacterAnimatorParamId::HorizontalSpeedId, eng::animatorParamId(names[0]));
        EXPECT_EQ(CharacterAnimatorParamId::VerticalSpeedId, eng::animatorParamId(names[1]));
        EXPECT_EQ(CharacterAnimatorParamId::IsGroundedId, eng::animatorParamId(names[2]));
    }
    // A near miss in spelling is another parameter.
    EXPECT_NE(CharacterAnimatorParamId::IsGroundedId, eng::animatorParamId("isGrounded"));
}

}  // namespace
