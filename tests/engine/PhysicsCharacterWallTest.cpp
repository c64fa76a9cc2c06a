// The capsule against walls, corners, steps, ceilings and slopes, moved as the character moves it: it
// never gets into a box, keeps its skin width from each, and ends where it should.
#include "engine/PhysicsTestWorld.h"

#include <functional>
#include <vector>

using namespace eng;
using namespace physicstest;

namespace {

// The position is the centre and the size is the full extent. The test builds its walls from these
// values and gapToBox measures against the same ones, so both describe the same geometry.
struct Box {
    Vec3 pos, size;
    float yawDegrees = 0, rollDegrees = 0;
};

// The gap between an upright capsule and a box, from points along the capsule's axis (independent of
// the controller's own arithmetic; fine enough for millimetres).
float gapToBox(const Vec3& center, float radius, float height, const Box& b) {
    // Yaw turns about y and roll about z. No case sets both, so the order in which they combine
    // makes no difference here; a case that did would need this to match setLocalEulerAngles.
    const Quat q = glm::quat(glm::radians(Vec3(0, b.yawDegrees, b.rollDegrees)));
    const Quat inv = glm::inverse(q);
    const Vec3 half = b.size * 0.5f;
    // Half the length of the segment between the centres of the two end spheres: 2 / 2 - 0.5 = 0.5
    // for a capsule of height 2 and radius 0.5.
    const float axis = height / 2 - radius;
    float best = 1e9f;
    for (int i = 0; i <= 400; ++i) {
        // Each sample goes into the box's own frame, where the box is axis-aligned around the
        // origin. With a segment 1 m long the samples are 2.5 mm apart.
        const Vec3 p = inv * (center + Vec3(0, -axis + 2 * axis * float(i) / 400, 0) - b.pos);
        const Vec3 outside = glm::max(glm::abs(p) - half, Vec3(0));
        // Zero outside the box, and minus the depth to the nearest face inside it. With half sizes
        // of 1, the point (0.9, 0, 0) gives -0.1, so with a radius of 0.5 the gap is -0.6:
        // penetration comes out negative, not clamped to zero.
        const float inside = std::min(0.0f, std::max({std::fabs(p.x) - half.x, std::fabs(p.y) - half.y, std::fabs(p.z) - half.z}));
        best = std::min(best, glm::length(outside) + inside - radius);
    }
    return best;
}

// One scene with its scripted motion. The motion receives the step index and returns a
// displacement, not a speed; check runs once, after the last step.
struct Case {
    const char* name;
    std::vector<Box> boxes;
    Vec3 start;
    std::function<Vec3(int)> motion;  // per 0.02 s step
    int steps;
    std::function<void(const Vec3& end, CharacterController&)> check;
};

// Forward at 6 m/s, a jump of 0.1 m a step for 10 of every 50 steps and a fall of 0.1 otherwise.
Vec3 jumpingForward(int i, const Vec3& across) { return across + Vec3(0, i % 50 < 10 ? 0.1f : -0.1f, 0); }
// The 0.1 down per step is 5 m/s at 0.02 s, which keeps pressing the capsule onto what it walks
// on.
Vec3 walking(const Vec3& across) { return across + Vec3(0, -0.1f, 0); }

// Its top is at y = 0. It is listed in each case's boxes, so the gap to the ground is measured
// just like the gap to the walls.
const Box kGround{Vec3(0, -0.5f, 0), Vec3(400, 1, 400)};

std::vector<Case> cases() {
    // The controller's skin and radius are not set by the test, so these must equal its defaults.
    // Being constexpr, they can be used in the lambdas without a capture.
    constexpr float skin = 0.08f, r = 0.5f;
    return {
        {"jumping into a thin wall",
         {kGround, {Vec3(199.5f, 1.5f, 0), Vec3(1, 3, 398)}},
         Vec3(186.3f, 1.1f, 60),
         [](int i) { return jumpingForward(i, Vec3(0.12f, 0, 0)); },
         400,
         [](const Vec3& end, CharacterController&) {
             // The wall's face is at 199.5 - 0.5 = 199, so the centre stops at 198.42. The steps
             // ask for 48 m where about 12 are free, so the capsule keeps jumping against the wall
             // for most of the run.
             EXPECT_NEAR(end.x, 199 - r - skin, 0.005f);
             // Standing height is 1.08; a lower value than 0.9 would mean it was pushed into the
             // ground.
             EXPECT_GT(end.y, 0.9f);
         }},
        {"walking into a wall",
         {kGround, {Vec3(5.5f, 1.5f, 0), Vec3(1, 3, 20)}},
         Vec3(0, 1.1f, 0),
         [](int) { return walking(Vec3(0.12f, 0, 0)); },
         200,
         [](const Vec3& end, CharacterController& cc) {
             // The face is at x = 5, so the centre rests at 4.42.
             EXPECT_NEAR(end.x, 5 - r - skin, 0.005f);
             EXPECT_TRUE(cc.collisionFlags() & CollisionSides);
             EXPECT_TRUE(cc.isGrounded());
         }},
        {"sliding along a wall at a slant",
         {kGround, {Vec3(5.5f, 1.5f, 0), Vec3(1, 3, 40), 20}},
         Vec3(0, 1.1f, -8),
         [](int) { return walking(Vec3(0.12f, 0, 0.01f)); },
         300,
         [](const Vec3& end, CharacterController&) { EXPECT_GT(end.z, -4.0f); }},
        {"into an inside corner",
         {kGround, {Vec3(5.5f, 1.5f, 0), Vec3(1, 3, 11)}, {Vec3(0, 1.5f, 5.5f), Vec3(11, 3, 1)}},
         Vec3(0, 1.1f, 0),
         [](int i) { return jumpingForward(i, Vec3(0.1f, 0, 0.12f)); },
         300,
         [](const Vec3& end, CharacterController&) {
             // Both walls face the corner at 5, so each axis must settle at 4.42: resolving one
             // wall may not push the capsule into the other.
             EXPECT_NEAR(end.x, 5 - r - skin, 0.005f);
             EXPECT_NEAR(end.z, 5 - r - skin, 0.005f);
         }},
        {"round an outside corner",
         {kGround, {Vec3(3, 1.5f, 3), Vec3(2, 3, 2)}},
         Vec3(0, 1.1f, 0.6f),
         [](int) { return walking(Vec3(0.1f, 0, 0.02f)); },
         120,
         [](const Vec3& end, CharacterController&) {
             // The box ends at x = 4 and the steps ask for 12 m, so a capsule caught on the corner
             // would stay well short of this.
             EXPECT_GT(end.x, 6.0f);  // past the box
         }},
        {"jumping under a ceiling",
         {kGround, {Vec3(0, 3.0f, 0), Vec3(4, 0.4f, 4)}},
         Vec3(0, 1.1f, 0),
         [](int i) { return Vec3(0, i < 20 ? 0.1f : -0.1f, 0); },
         60,
         [](const Vec3& end, CharacterController& cc) {
             // The ceiling's underside is at 2.8, so the 2 m rise is cut short. The 40 falling
             // steps then bring it back to standing height, not stuck to the ceiling.
             EXPECT_NEAR(end.y, 1 + skin, 0.005f);
             EXPECT_TRUE(cc.isGrounded());
         }},
        {"over a kerb",
         {kGround, {Vec3(4, 0.1f, 0), Vec3(4, 0.2f, 10)}},
         Vec3(0, 1.1f, 0),
         [](int) { return walking(Vec3(0.06f, 0, 0)); },
         70,
         [](const Vec3& end, CharacterController& cc) {
             // The 70 steps cover 4.2 m, which ends on top of the kerb between x = 2 and 6.
             EXPECT_NEAR(end.y - 1, 0.2f + skin, 0.005f);
             EXPECT_TRUE(cc.isGrounded());
         }},
        {"jumping up a ramp into a wall",
         {kGround, {Vec3(6, 0, 0), Vec3(8, 0.4f, 4), 0, 25}, {Vec3(9.5f, 4, 0), Vec3(1, 8, 10)}},
         Vec3(0, 1.1f, 0),
         [](int i) { return jumpingForward(i, Vec3(0.1f, 0, 0)); },
         250,
         [](const Vec3& end, CharacterController& cc) {
             // The ramp's surface leaves the ground near x = 5.5 and is about 1.35 high where the
             // wall stops the capsule, so feet above 1 mean it really climbed.
             EXPECT_GT(end.y - 1, 1.0f);
             EXPECT_TRUE(cc.isGrounded());
             EXPECT_LT(end.x, 9.0f - r);
         }},
    };
}

// The parameter is an index into cases(), which is built again wherever it is needed.
struct CapsuleWalls : PhysicsTest, ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(CapsuleWalls, NeverGetsIntoABoxAndKeepsItsSkin) {
    // A copy, because the vector returned by cases() is gone at the end of this statement.
    const Case c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < c.boxes.size(); ++i) {
        GameObject* go = wall("Box" + std::to_string(i), c.boxes[i].pos, c.boxes[i].size);
        go->transform().setLocalEulerAngles(Vec3(0, c.boxes[i].yawDegrees, c.boxes[i].rollDegrees));
    }
    GameObject* player = object("Player", c.start);
    auto* cc = player->AddComponent<CharacterController>();
    // The smallest gap over all steps and boxes. A brief dip into a wall in the middle of the run
    // would not show in the end position.
    float worst = 1e9f;
    int worstStep = -1;
    for (int i = 0; i < c.steps; ++i) {
        step();
        cc->Move(c.motion(i));
        for (const Box& b : c.boxes) {
            const float gap = gapToBox(player->transform().position(), cc->radius(), cc->height(), b);
            if (gap < worst) {
                worst = gap;
                worstStep = i;
            }
        }
    }
    // Three millimetres of allowance: with a skin of 0.08 the gap may not fall below 0.077.
    EXPECT_GT(worst, cc->skinWidth() - 0.003f) << "closest at step " << worstStep;
    c.check(player->transform().position(), *cc);
}

// The range leaves out its upper end, so it covers indices 0 to size - 1 and grows by itself when
// a case is added.
INSTANTIATE_TEST_SUITE_P(Moves, CapsuleWalls, ::testing::Range(0, int(cases().size())),
                         [](const auto& info) {
                             std::string n = cases()[info.param].name;
                             // Test names may hold just letters, digits and underscores: "over a
                             // kerb" becomes "over_a_kerb". Case names must still differ after
                             // this.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A capsule put with its axis inside a thin wall, nearer its far face, leaves by the side it came
// from, not out of the far side.
TEST_F(PhysicsTest, ACapsuleWhoseAxisEndsInsideAWallLeavesByTheSideItCameFrom) {
    ground();
    GameObject* player = object("Player", Vec3(0, 1.1f, 0));
    auto* cc = player->AddComponent<CharacterController>();
    // These moves give the controller a last position on the near side, which is what tells it
    // where it came from.
    for (int i = 0; i < 10; ++i) {
        step();
        cc->Move(Vec3(0.05f, -0.1f, 0));
    }
    const Vec3 at = player->transform().position();
    wall("Muro", Vec3(at.x + 0.6f, 1.5f, 0), Vec3(0.6f, 3, 10));  // from x + 0.3 to x + 0.9
    // The axis is now 0.35 past the near face and 0.25 short of the far one, so choosing the
    // shortest way out would send it through the wall.
    player->transform().setPosition(at + Vec3(0.65f, 0, 0));
    step();
    cc->Move(Vec3(0, -0.1f, 0));
    // Back in front of the near face at x + 0.3, less radius and skin: 0.28 behind where it stood
    // before.
    EXPECT_NEAR(player->transform().position().x, at.x + 0.3f - cc->radius() - cc->skinWidth(), 0.005f);
}
