// The capsule character controller: standing, walking, walls, steps, slopes, collision detection.
#include "engine/PhysicsTestWorld.h"

using namespace eng;
using namespace physicstest;

namespace {

// Each test starts with the capsule in the air, so tests that need it standing first press it down
// with a run of walk(Vec3(0)) frames.
struct CharacterTest : PhysicsTest {
    GameObject* player = nullptr;
    CharacterController* cc = nullptr;

    CharacterTest() {
        ground();
        player = object("Player", Vec3(0, 1.5f, 0));  // capsule of height 2: its bottom 0.5 above the ground
        cc = player->AddComponent<CharacterController>();
    }
    // One frame of movement at `speed` metres per second with the character's grounded push.
    CollisionFlags walk(const Vec3& speed, float dt = 1.0f / 60) {
        // The world steps before the move, so bodies such as the falling crate advance once per
        // frame along with the character.
        engine.step(dt);
        // Move takes a displacement, hence the dt. The -5 is added to the caller's speed:
        // walk(Vec3(0)) presses down about 0.083 m a frame, and walk(Vec3(0, -5, 0)) falls at 10
        // m/s. Without this push a standing capsule would have nothing driving it into the ground
        // to report contact with.
        return cc->Move((speed + Vec3(0, -5, 0)) * dt);
    }
    // The position is the capsule's centre, so the feet are half the height of 2 below it. At rest
    // this is the skin width, not zero.
    float feet() const { return player->transform().position().y - 1.0f; }
};

}  // namespace

TEST_F(CharacterTest, FallsOntoTheGroundAndStandsThere) {
    EXPECT_FALSE(cc->isGrounded());
    int frames = 0;
    // At 10 m/s the 0.5 m drop takes a few frames; the limit of 120 keeps a capsule that never
    // lands from hanging the test.
    while (!cc->isGrounded() && frames < 120) {
        walk(Vec3(0, -5, 0));
        ++frames;
    }
    EXPECT_LT(frames, 120);
    EXPECT_NEAR(feet(), cc->skinWidth(), 0.02f);
    // Exact equality: standing on flat ground must not raise the sides flag as well.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(walk(Vec3(0)), CollisionBelow);
    EXPECT_NEAR(feet(), cc->skinWidth(), 0.02f);
    // Velocity comes from the distance really covered, so the blocked 5 m/s push must not show up
    // in it.
    EXPECT_NEAR(cc->velocity().y, 0.0f, 0.01f);
}

TEST_F(CharacterTest, WalksAndStopsAtAWallWithTheSidesFlag) {
    wall("Wall", Vec3(3, 1, 0), Vec3(0.5f, 4, 10));
    for (int i = 0; i < 30; ++i) walk(Vec3(0));
    CollisionFlags last = CollisionNone;
    bool sides = false;
    // Two seconds at 4 m/s ask for 8 m, far more than the distance to the wall, so the later
    // frames all push against it.
    for (int i = 0; i < 120; ++i) {
        last = walk(Vec3(4, 0, 0));
        sides = sides || (last & CollisionSides);
    }
    EXPECT_TRUE(sides);
    EXPECT_TRUE(last & CollisionSides);
    EXPECT_TRUE(last & CollisionBelow);
    // The wall's near face is at 3 - 0.25 = 2.75; the radius of 0.5 and the skin keep the centre
    // that much further back.
    EXPECT_NEAR(player->transform().position().x, 3 - 0.25f - 0.5f - cc->skinWidth(), 0.03f);
    EXPECT_NEAR(cc->velocity().x, 0.0f, 0.05f);

    // Walking diagonally into the wall slides along it.
    float z = player->transform().position().z;
    for (int i = 0; i < 30; ++i) walk(Vec3(4, 0, 4));
    // The 30 frames ask for 2 m along z. Passing 1.5 shows that the blocked x part does not hold
    // back the free part.
    EXPECT_GT(player->transform().position().z, z + 1.5f);
    EXPECT_LT(player->transform().position().x, 3 - 0.25f - 0.5f);
}

TEST_F(CharacterTest, ClimbsStepsUpToTheStepOffsetAndStopsAtHigherOnes) {
    wall("Kerb", Vec3(3.5f, 0.1f, 0), Vec3(4, 0.2f, 10));  // 0.2 high: climbed
    wall("Ledge", Vec3(-2, 0.3f, 0), Vec3(1, 0.6f, 10));   // 0.6 high: blocks
    for (int i = 0; i < 30; ++i) walk(Vec3(0));
    // Three metres of walking from x = 0 ends on the kerb, which spans x = 1.5 to 5.5.
    for (int i = 0; i < 60; ++i) walk(Vec3(3, 0, 0));
    EXPECT_GT(player->transform().position().x, 2.0f);
    EXPECT_NEAR(feet(), 0.2f + cc->skinWidth(), 0.03f);

    // Back to the start, with the feet 0.1 above the ground, so the ledge is approached from the
    // ground and not from the kerb.
    player->transform().setPosition(Vec3(0, 1.1f, 0));
    for (int i = 0; i < 30; ++i) walk(Vec3(0));
    for (int i = 0; i < 60; ++i) walk(Vec3(-3, 0, 0));
    float x = player->transform().position().x;
    // The ledge's face is at x = -1.5, so the centre may not pass -1.0. The bound below shows that
    // the capsule did get there and did not stop early.
    EXPECT_GT(x, -1.5f + 0.5f - 0.01f);  // against the ledge's face, not into it
    EXPECT_LT(x, -0.8f);
    // The feet are still at ground level, so the ledge was not partly climbed.
    EXPECT_NEAR(feet(), cc->skinWidth(), 0.03f);
}

TEST_F(CharacterTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{20, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        // A long ramp whose surface leaves the ground at x = 2.
        float rad = glm::radians(c.degrees);
        // The top face lies 0.1 from the centre along the tilted normal, so it meets y = 0 at 0.1
        // / sin(angle) before the centre. For 20 degrees the centre goes to x = 2.29 and the
        // surface still starts at 2.
        GameObject* ramp = wall("Ramp", Vec3(2 + 0.1f / std::sin(rad), 0, 0), Vec3(20, 0.2f, 4));
        ramp->transform().setLocalEulerAngles(Vec3(0, 0, c.degrees));
        player->transform().setPosition(Vec3(0, 1.1f, 0));
        for (int i = 0; i < 30; ++i) walk(Vec3(0));
        for (int i = 0; i < 120; ++i) walk(Vec3(3, 0, 0));
        if (c.climbs) {
            // The walk asks for 6 m. At x = 6 the 20 degree surface is 4 * tan(20) = 1.46 high, so
            // 1.0 leaves room for some loss on the way.
            EXPECT_GT(feet(), 1.0f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(feet(), 0.4f);
            EXPECT_LT(player->transform().position().x, 2.0f);
        }
        // The next case builds its own ramp at the same place, so this one must not stay in its
        // way.
        Destroy(ramp);
    }
}

TEST_F(CharacterTest, WithCollisionDetectionOffOthersPassThroughButItsMovesStillCollide) {
    for (int i = 0; i < 30; ++i) walk(Vec3(0));
    RaycastHit hit;
    // The ray starts above the head, so the capsule is the first thing it meets while it takes
    // part in detection.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider.get(), cc);

    // A crate dropped on it lands on its head.
    Rigidbody* crate1 = crate("Crate", Vec3(0, 4, 0), Vec3(0.5f));
    for (int i = 0; i < 90; ++i) walk(Vec3(0));
    // The capsule's top is at 2 plus the skin, so a crate centre above 2 means it rests on the
    // head.
    EXPECT_GT(crate1->transform().position().y, 2.0f);

    cc->setDetectCollisions(false);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    // The ray still hits something, as the assertion above demands, but it must be what lies
    // beyond the capsule.
    EXPECT_NE(hit.collider.get(), cc);
    for (int i = 0; i < 90; ++i) walk(Vec3(0));
    EXPECT_LT(crate1->transform().position().y, 0.5f);  // fell through it to the ground
    EXPECT_TRUE(cc->isGrounded());                       // and the capsule still stands on the ground

    wall("Wall", Vec3(2, 1, 0), Vec3(0.5f, 4, 10));
    for (int i = 0; i < 90; ++i) walk(Vec3(4, 0, 0));
    // The walk asks for 6 m and the wall's near face is at 1.75, so staying short of its middle
    // shows that the controller's own sweep still sees it.
    EXPECT_LT(player->transform().position().x, 2.0f);
}

TEST_F(CharacterTest, RisesOutOfAnObstacleItWasPlacedIn) {
    wall("Crate", Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
    player->transform().setPosition(Vec3(0, 1.6f, 0));  // feet 0.4 inside the crate
    for (int i = 0; i < 30; ++i) walk(Vec3(0));
    // The crate's top is at 1.0: the capsule has to leave upwards, against the steady downward
    // push, and end one skin width above it.
    EXPECT_NEAR(feet(), 1.0f + cc->skinWidth(), 0.05f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterTest, AMotionThatIsNotANumberMovesNothing) {
    for (int i = 0; i < 30; ++i) walk(Vec3(0));
    const Vec3 at = player->transform().position();
    log::Capture capture;
    for (float bad : {std::nanf(""), INFINITY}) {
        walk(Vec3(bad, 0, 0));
        // Exact comparison also catches a NaN that reached the position, since NaN equals nothing.
        EXPECT_EQ(player->transform().position(), at);
        EXPECT_EQ(cc->velocity(), Vec3(0));
    }
    EXPECT_TRUE(capture.contains("not a number"));
    // An ordinary move afterwards still works, so the rejected ones left nothing behind in the
    // controller.
    EXPECT_EQ(walk(Vec3(0)), CollisionBelow);
}

TEST_F(CharacterTest, AnInactiveControllerDoesNotMove) {
    cc->setEnabled(false);
    log::Capture capture;
    // Move is called directly, without a world step, so nothing else could have changed the
    // position checked next.
    EXPECT_EQ(cc->Move(Vec3(1, 0, 0)), CollisionNone);
    EXPECT_EQ(player->transform().position(), Vec3(0, 1.5f, 0));
    EXPECT_TRUE(capture.contains("inactive controller"));
}
