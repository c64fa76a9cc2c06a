// The capsule as the on-foot character uses it: placed by game code while switched off, and its
// reported velocity.
#include "engine/PhysicsTestWorld.h"

using namespace eng;
using namespace physicstest;

TEST_F(PhysicsTest, ACapsulePlacedWhileOffStaysThereWhenOnAgainAndReportsItsOwnVelocity) {
    ground();
    GameObject* player = object("Player", Vec3(0, 1.1f, 0));
    auto* cc = player->AddComponent<CharacterController>();
    cc->setSkinWidth(0.02f);
    for (int i = 0; i < 20; ++i) {
        step();
        cc->Move(Vec3(0, -5, 0) * 0.02f);
    }
    ASSERT_TRUE(cc->isGrounded());

    // Switched off (sitting in the car), moved, switched on: the next moves start from there.
    cc->setEnabled(false);
    step();
    player->transform().setPosition(Vec3(20, 1.05f, -7));
    step(3);
    cc->setEnabled(true);
    step();
    cc->Move(Vec3(0.1f, -0.1f, 0));
    EXPECT_NEAR(player->transform().position().x, 20.1f, 1e-3f);
    EXPECT_NEAR(player->transform().position().z, -7.0f, 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
    // Velocity is the actual displacement over the frame: the blocked downward part does not count.
    EXPECT_NEAR(cc->velocity().x, 0.1f / 0.02f, 1e-2f);
    EXPECT_LT(std::fabs(cc->velocity().y), 0.5f / 0.02f * 0.1f);
}
