// The movement component on a bare capsule: speeds, jumps, gravity, facing, control rotation and
// dancing, with the numbers of the default settings.
#include "character_world/VectorMath.h"
#include "CharacterFixture.h"

#include <cmath>

using namespace chartest;
using TrqCharacter::Character;

namespace {

// A bare capsule is given input directly and stepped frame by frame, and the tests read back its
// speeds, facing, position and animator parameters. The base fixture lays the ground before the
// capsule is made, and ten frames settle it, so each test on this fixture starts standing. The
// falling test builds its own world high above the ground, and the vector helpers are checked
// without any world.
struct Movimento : Mundo {
    Character* c = capsula();
    Movimento() { frames(10); }  // settled on the ground
    eng::Transform& t() { return c->transform(); }
};

}  // namespace

TEST_F(Movimento, FullInputReachesTopSpeedIn16FramesAndSlidesToAStopAlongTheLastDirection) {
    ASSERT_TRUE(c->IsGrounded());
    c->SetMovementInput(Vec3(0, 0, 1));
    frames(15);
    // Speed climbs 0.5 a frame (25 m/s² over 0.02 s), so 15 frames give 7.5 and the 16th reaches
    // 8.
    EXPECT_FLOAT_EQ(c->_horizontalSpeed, 7.5f);
    frames(1);
    EXPECT_FLOAT_EQ(c->_horizontalSpeed, 8.0f);
    frames(10);
    EXPECT_NEAR(glm::length(c->HorizontalVelocity()), 8.0f, 1e-3f);
    // The animator receives speed as a fraction of the top speed: 8 / 8 here, and 4 / 8 for half
    // input.
    EXPECT_NEAR(param(c->gameObject(), CharacterAnimatorParamId::HorizontalSpeedId), 1.0f, 1e-3f);

    c->SetMovementInput(Vec3(0));
    // Zero input does not overwrite the last direction; the slide to a stop needs it to know where
    // to go.
    EXPECT_EQ(c->_lastMovementInput, Vec3(0, 0, 1));
    const float z = t().position().z;
    frames(16);
    EXPECT_FLOAT_EQ(c->_horizontalSpeed, 0.0f);
    // The speeds add up to 60, and 60 * 0.02 s is 1.2 m.
    EXPECT_NEAR(t().position().z, z + 1.2f, 1e-3f);  // 7.5, 7, ... 0 m/s over 16 frames, still along +z
    EXPECT_NEAR(t().position().x, 0.0f, 1e-4f);
}

TEST_F(Movimento, InputsLongerThanOneMoveAtTopSpeedAndHalfInputAtHalf) {
    c->SetMovementInput(Vec3(1, 0, 1));  // length 1.41
    frames(30);
    EXPECT_FLOAT_EQ(c->_horizontalSpeed, 8.0f);
    EXPECT_NEAR(glm::length(c->HorizontalVelocity()), 8.0f, 1e-3f);

    c->SetMovementInput(Vec3(0.5f, 0, 0));
    frames(30);
    // Input length scales the target, 0.5 * 8 = 4, whereas a length above one is cut to one first.
    EXPECT_FLOAT_EQ(c->_targetHorizontalSpeed, 4.0f);
    EXPECT_NEAR(glm::length(c->HorizontalVelocity()), 4.0f, 1e-3f);
    EXPECT_NEAR(param(c->gameObject(), CharacterAnimatorParamId::HorizontalSpeedId), 0.5f, 1e-3f);
}

TEST_F(Movimento, GroundedItIsPushedDownAt5WithoutSinking) {
    const float y = t().position().y;
    frames(20);
    // The stored speed is the push that keeps contact with the ground; the velocity that results
    // is about zero because the slab stops it.
    EXPECT_FLOAT_EQ(c->_verticalSpeed, -5.0f);
    EXPECT_TRUE(c->IsGrounded());
    EXPECT_NEAR(t().position().y, y, 1e-4f);
    EXPECT_NEAR(c->Velocity().y, 0.0f, 1e-3f);
}

TEST_F(Movimento, AJumpTakesOffAt10PeaksNear2Point5AndRepeatsWhileHeld) {
    eng::GameObject& go = c->gameObject();
    const float ground = t().position().y;
    c->SetJumpInput(true);
    frames(1);
    EXPECT_FALSE(c->IsGrounded());
    // Vertical speed is remapped from -10..10 to -1..1, so a take-off at 10 reads 1.
    EXPECT_NEAR(param(go, CharacterAnimatorParamId::VerticalSpeedId), 1.0f, 1e-4f);  // take-off
    float apex = 0;
    bool sawZero = false;
    // The jump above already counts as one, and wasGrounded starts false so that it is not counted
    // again.
    int takeOffs = 1;
    bool wasGrounded = false;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        apex = std::max(apex, t().position().y - ground);
        // In flight the parameter changes by 0.4 / 10 = 0.04 a frame, so some reading near the
        // peak falls within 0.02 of zero.
        if (std::fabs(param(go, CharacterAnimatorParamId::VerticalSpeedId)) < 0.03f) sawZero = true;
        if (wasGrounded && !c->IsGrounded()) ++takeOffs;
        wasGrounded = c->IsGrounded();
    }
    // 10² / (2 * 20) = 2.5 m; the tolerance allows for the fixed steps.
    EXPECT_NEAR(apex, 2.5f, 0.15f);
    EXPECT_TRUE(sawZero);
    EXPECT_GE(takeOffs, 3);  // about one jump a second: up and down in 1 s
}

TEST_F(Movimento, LettingGoOfJumpWhileRisingCutsTheRiseBy30PerSecond) {
    c->SetJumpInput(true);
    // The peak comes about 0.5 s after take-off, so after these few frames the capsule is still
    // rising, as both measurements need.
    frames(3);
    const float held = c->_verticalSpeed;
    frames(1);
    EXPECT_NEAR(held - c->_verticalSpeed, 20 * dt, 1e-4f);
    c->SetJumpInput(false);
    const float before = c->_verticalSpeed;
    frames(1);
    EXPECT_NEAR(before - c->_verticalSpeed, 30 * dt, 1e-4f);
}

TEST(MovimentoQueda, FallingStopsAt40Downwards) {
    // TestBody is pure virtual in the test base class, so this local type supplies an empty one to
    // let the fixture be built by hand.
    struct Queda : Mundo {
        void TestBody() override {}
    } w;
    // Three seconds of falling cover about 80 m, so from 300 the ground is never reached.
    Character* c = w.capsula(Vec3(0, 300, 0));
    w.frames(150);  // 3 s: 20 m/s² reaches 40 after 2 s
    EXPECT_FALSE(c->IsGrounded());
    EXPECT_FLOAT_EQ(c->_verticalSpeed, -40.0f);
    // The remap does not clamp: -40 gives -4, well outside -1..1.
    EXPECT_NEAR(Mundo::param(c->gameObject(), CharacterAnimatorParamId::VerticalSpeedId), -4.0f, 1e-3f);
}

TEST_F(Movimento, TurnsAt600DegreesASecondAtFullSpeedAndNearly1200FromAStandstill) {
    // From standing, the first frame's speed is 0.5 of a target of 8: t = 1/16.
    c->SetMovementInput(Vec3(1, 0, 0));
    frames(1);
    // The rate drops from 1200 to 600 as speed nears its target: 1200 - 37.5 = 1162.5 degrees a
    // second, or 23.25 degrees in this frame.
    EXPECT_NEAR(yaw(t()), (1200.0f - 600.0f / 16) * dt, 1e-3f);

    c->SetMovementInput(Vec3(0, 0, 1));
    // Enough frames to reach full speed and finish turning back to 0, so the next turn is measured
    // at the plain 600 rate.
    frames(40);
    ASSERT_NEAR(yaw(t()), 0.0f, 1e-3f);
    c->SetMovementInput(Vec3(-1, 0, 0));
    frames(1);
    // 600 * 0.02 is 12 degrees, negative because the short way to -x is to the left.
    EXPECT_NEAR(yaw(t()), -600.0f * dt, 1e-3f);
}

TEST_F(Movimento, WithoutInputOrSpeedTheFacingStays) {
    t().setRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0)));
    frames(10);
    EXPECT_NEAR(yaw(t()), 30.0f, 1e-3f);
    // Switching control rotation on switches orientation to movement off; the two modes exclude
    // each other here.
    c->rotationSettings.SetUseControlRotation(true);
    EXPECT_FALSE(c->rotationSettings.OrientRotationToMovement());
    c->SetControlRotation({0, 90});
    frames(1);
    // The remaining 60 degrees are covered in one frame, so control yaw is taken directly and not
    // through the turn rate.
    EXPECT_NEAR(yaw(t()), 90.0f, 1e-3f);
}

TEST_F(Movimento, ControlPitchWrapsWithTheDividendsSignAndIsClampedYawOnlyWraps) {
    struct Caso {
        eng::Vec2 in, out;
    };
    // Pitch is wrapped first and then held to -45..75: 400 becomes 40, where clamping first would
    // give 75. Yaw 725 leaves 5 and -725 leaves -5.
    const Caso casos[] = {
        {{100, 725}, {75, 5}}, {{-60, -370}, {-45, -10}}, {{400, 360}, {40, 0}}, {{-370, 10}, {-10, 10}}, {{30, -725}, {30, -5}},
    };
    for (const Caso& k : casos) {
        c->SetControlRotation(k.in);
        EXPECT_NEAR(c->GetControlRotation().x, k.out.x, 1e-4f) << k.in.x;
        EXPECT_NEAR(c->GetControlRotation().y, k.out.y, 1e-4f) << k.in.y;
    }
}

TEST_F(Movimento, WhileDancingNothingMovesButTheDanceButtonFollowsTheGround) {
    eng::GameObject* botao = engine.createObject("DanceButton");
    c->_danceButton = botao;
    c->SetMovementInput(Vec3(0, 0, 1));
    frames(5);
    c->SetDance(true);
    const Vec3 pos = t().position();
    // Five frames in, the speed is 2.5. Dancing freezes it and the animator value where they are
    // instead of bringing them to zero.
    const float speed = c->_horizontalSpeed;
    const float h = param(c->gameObject(), CharacterAnimatorParamId::HorizontalSpeedId);
    c->SetMovementInput(Vec3(1, 0, 0));
    frames(10);
    EXPECT_EQ(t().position(), pos);
    EXPECT_EQ(c->_horizontalSpeed, speed);
    EXPECT_EQ(param(c->gameObject(), CharacterAnimatorParamId::HorizontalSpeedId), h);
    EXPECT_TRUE(botao->activeSelf());
    c->dancecontrol = false;
    frames(1);
    EXPECT_FALSE(botao->activeSelf());
}

TEST(VectorMathTest, NormalisingAZeroVectorGivesZeroAndRemapDoesNotClamp) {
    using TrqCharacter::VectorMath;
    EXPECT_EQ(VectorMath::Normalized(Vec3(0)), Vec3(0));
    // A length this small counts as zero, so the result is a zero vector and not an arbitrary
    // direction.
    EXPECT_EQ(VectorMath::Normalized(Vec3(1e-9f, 0, 0)), Vec3(0));
    EXPECT_FLOAT_EQ(glm::length(VectorMath::Normalized(Vec3(3, 0, 4))), 1.0f);
    EXPECT_FLOAT_EQ(VectorMath::Remap(-40, -10, 10, -1, 1), -4.0f);
    // 7.9 + 0.5 would overshoot, so the step ends on the target.
    EXPECT_FLOAT_EQ(VectorMath::MoveTowards(7.9f, 8, 0.5f), 8.0f);
    EXPECT_EQ(VectorMath::WithY(Vec3(1, 2, 3), 0), Vec3(1, 0, 3));
    EXPECT_EQ(VectorMath::Multiply(Vec3(1, 2, 3), 0, 1, 0), Vec3(0, 2, 0));
}

TEST_F(Movimento, WalkingOffTheEdgeOfTheWorldPutsItBackWhereItLastStood) {
    // The slab is 400 wide and centred on 0, so this is 2 m from its edge.
    t().setPosition(Vec3(198, 0.05f, 3));
    frames(5);
    ASSERT_TRUE(c->IsGrounded());
    eng::log::Capture log;
    c->SetMovementInput(Vec3(1, 0, 0));  // the ground ends at x = 200
    float lowest = 1;
    int i = 0;
    // The loop stops on the very frame that reports the fall, so the checks below see the
    // character just after it was put back; 200 frames is only a limit.
    for (; i < 200 && !log.contains("fell below the ground"); ++i) {
        frames(1);
        lowest = std::min(lowest, t().position().y);
    }
    ASSERT_TRUE(log.contains("Capsula fell below the ground")) << t().position().y;
    EXPECT_LT(lowest, -4.5f);
    // Back on the ground near the edge it walked off (its round bottom on the edge), its fall stopped.
    EXPECT_NEAR(t().position().y, 0.0f, 0.1f);
    EXPECT_GT(t().position().x, 199.0f);
    EXPECT_LT(t().position().x, 200.4f);
    EXPECT_FLOAT_EQ(c->_verticalSpeed, 0.0f);
    // Walking inland shows that it can move again and does not slip straight off the edge.
    c->SetMovementInput(Vec3(-1, 0, 0));
    frames(10);
    EXPECT_TRUE(c->IsGrounded());
}
