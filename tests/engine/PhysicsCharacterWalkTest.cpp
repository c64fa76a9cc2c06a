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

TEST_F(PhysicsTest, ACapsuleAtRestNoticesWhenItsGroundMovesOrSomethingComesIntoIt) {
    GameObject* floor = ground();
    GameObject* player = object("Player", Vec3(0, 1.1f, 0));
    auto* cc = player->AddComponent<CharacterController>();
    cc->setSkinWidth(0.02f);
    auto press = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            cc->Move(Vec3(0, -5, 0) * 0.02f);
        }
    };
    press(20);
    ASSERT_TRUE(cc->isGrounded());
    const float standing = player->transform().position().y;
    press(5);
    EXPECT_FLOAT_EQ(player->transform().position().y, standing);
    EXPECT_EQ(cc->collisionFlags(), CollisionBelow);

    floor->transform().setPosition(Vec3(0, -1.5f, 0));  // the ground drops a metre
    press(1);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(player->transform().position().y, standing);
    press(30);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform().position().y, standing - 1.0f, 0.01f);

    // A box put where the capsule stands pushes it out.
    wall("Caixa", Vec3(0, player->transform().position().y - 0.8f, 0), Vec3(1, 0.5f, 1));
    press(10);
    EXPECT_GT(player->transform().position().y, standing - 1.0f + 0.3f);
}
