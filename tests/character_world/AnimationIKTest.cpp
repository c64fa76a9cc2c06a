// The animator driver against a wall, and the IK control's goal weights on the shipped character.
#include "character_world/IKControl.h"
#include "packages/rigging/AvatarIK.h"
#include "CharacterFixture.h"

using namespace chartest;
using pkg::AvatarIKGoal;

TEST_F(Mundo, RunningIntoAWallDrivesHorizontalSpeedTowardsZeroWhileTheInputStaysFull) {
    TrqCharacter::Character* c = capsula();
    // The wall is centred at z = 3 and is 1 deep, so the face towards the character is at z = 2.5.
    parede("Muro", Vec3(0, 1, 3), Vec3(10, 2, 1));
    frames(5);
    c->SetMovementInput(Vec3(0, 0, 1));
    frames(60);
    // This speed follows the input and stays at its full 8. The animator's parameter must instead
    // follow the movement that the wall allows, or the character would run on the spot.
    EXPECT_FLOAT_EQ(c->_horizontalSpeed, 8.0f);
    EXPECT_LT(param(c->gameObject(), CharacterAnimatorParamId::HorizontalSpeedId), 0.01f);
    EXPECT_NEAR(c->transform().position().z, 2.5f - 0.3f, 0.03f);  // capsule radius off the wall's face
    EXPECT_TRUE(c->gameObject().GetComponent<eng::Animator>()->GetBool(CharacterAnimatorParamId::IsGroundedId));
}

namespace {

// Members are initialised in the order written and after the base, so the engine exists before leo
// is made, and leo before its components are looked up.
struct IK : Mundo {
    eng::GameObject* leo = instanciar("Player/Leo");
    IKControl* control = leo->GetComponent<IKControl>();
    pkg::AvatarIK* ik = leo->GetComponent<pkg::AvatarIK>();
    eng::GameObject* mao = engine.createObject("Alvo");
    eng::GameObject* olhar = engine.createObject("Olhar");
    IK() {
        mao->transform().setPosition(Vec3(0.5f, 1.2f, 0.35f));
        olhar->transform().setPosition(Vec3(5, 1.6f, 0));
        frames(2);
    }
};

}  // namespace

TEST_F(IK, WeightsFollowTheSwitchAndTheTargetsThatAreSet) {
    control->ikActive = true;  // no targets yet: nothing is written
    // A weight set by hand shows whether the control writes at all: without targets, 0.3 must
    // still be there after a frame.
    ik->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.3f);
    frames(1);
    EXPECT_FLOAT_EQ(ik->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.3f);
    EXPECT_FLOAT_EQ(ik->lookAtWeight(), 0.0f);

    control->rightHandObj = &mao->transform();
    control->lookObj = &olhar->transform();
    frames(1);
    EXPECT_FLOAT_EQ(ik->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_FLOAT_EQ(ik->GetIKRotationWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_FLOAT_EQ(ik->lookAtWeight(), 1.0f);
    EXPECT_EQ(ik->GetIKPosition(AvatarIKGoal::RightHand), mao->transform().position());
    EXPECT_EQ(ik->lookAtPosition(), olhar->transform().position());
    // The hand reaches the target, the head faces the look-at point.
    EXPECT_LT(glm::length(ik->rightHand->position() - mao->transform().position()), 1e-3f);
    // The look-at point lies 5 units along x, so a head turned to it has a forward x close to 1.
    EXPECT_GT(ik->head->forward().x, 0.999f);

    // Both targets stay set, so the weights can fall to 0 only because of the switch.
    control->ikActive = false;
    frames(1);
    EXPECT_FLOAT_EQ(ik->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FLOAT_EQ(ik->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FLOAT_EQ(ik->lookAtWeight(), 0.0f);
    EXPECT_GT(glm::length(ik->rightHand->position() - mao->transform().position()), 0.1f);  // back to the pose
}
