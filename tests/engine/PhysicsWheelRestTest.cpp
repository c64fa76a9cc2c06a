// Heavy bodies parked on wheels with no drive: they settle on flat ground and stay there, whether their
// body sits level or tilted (a two-wheeled body resting its nose on a stand).
#include "engine/PhysicsTestWorld.h"

#include <ostream>
#include <vector>

using namespace eng;
using namespace physicstest;

namespace {

struct ParkedCase {
    const char* name;
    std::vector<Vec3> wheels;  // wheel positions on the body
    Vec3 com;
    bool stand;                // a short leg at the front instead of a front axle
    float brake;
    friend void PrintTo(const ParkedCase& c, std::ostream* os) { *os << c.name; }
};

struct WheelRestTest : PhysicsTest, ::testing::WithParamInterface<ParkedCase> {
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;

    // A 5000 kg body with a set centre of mass on wheels of radius 0.36 and no motor torque.
    void build(const ParkedCase& c) {
        ground(200);
        GameObject* go = object("Parked", Vec3(0, 0.45f, 0));
        if (c.stand) {
            box(object("Hull", Vec3(0, 0.35f, -2.1f), go), Vec3(1.5f, 0.6f, 2.2f));
            box(object("Stand", Vec3(0, -0.2f, -0.3f), go), Vec3(0.1f, 0.5f, 0.1f));
        } else {
            box(object("Hull", Vec3(0, 0.3f, -3.2f), go), Vec3(2.1f, 0.3f, 5.0f));
        }
        body = PhysicsTest::body(go, 5000);
        body->setCenterOfMass(c.com);
        for (size_t i = 0; i < c.wheels.size(); ++i) {
            auto* w = object("Wheel" + std::to_string(i), c.wheels[i], go)->AddComponent<WheelCollider>();
            w->setRadius(0.3614303f);
            w->setMass(15);
            w->setSuspensionSpring(JointSpring{30000, 3500, 0.5f});
            w->setBrakeTorque(c.brake);
            wheels.push_back(w);
        }
    }
};

// Braked or rolling free, level or resting on a stand: the suspension carries the body straight up
// from the ground, so nothing pushes it along.
const ParkedCase kParked[] = {
    {"FourWheelsBraked", {{-1.15f, 0.35f, -2.7f}, {1.15f, 0.35f, -2.7f}, {-1.15f, 0.35f, -3.6f}, {1.15f, 0.35f, -3.6f}}, {0, 0.1f, -3.0f}, false, 5000},
    {"TwoWheelsOnAStandBraked", {{-0.85f, 0.35f, -2.2f}, {0.85f, 0.35f, -2.2f}}, {0, 0.1f, -2.0f}, true, 5000},
    {"FourWheelsFree", {{-1.15f, 0.35f, -2.7f}, {1.15f, 0.35f, -2.7f}, {-1.15f, 0.35f, -3.6f}, {1.15f, 0.35f, -3.6f}}, {0, 0.1f, -3.0f}, false, 0},
    {"TwoWheelsOnAStandFree", {{-0.85f, 0.35f, -2.2f}, {0.85f, 0.35f, -2.2f}}, {0, 0.1f, -2.0f}, true, 0},
};

}  // namespace

TEST_P(WheelRestTest, ComesToRestAndStays) {
    build(GetParam());
    seconds(5);
    for (auto* w : wheels) EXPECT_TRUE(w->isGrounded());
    EXPECT_LT(glm::length(body->velocity()), 0.02f);
    const Vec3 settled = body->transform().position();
    EXPECT_LT(glm::length(Vec3(settled.x, 0, settled.z)), 0.3f);  // settling moves it a little at most
    seconds(10);
    EXPECT_LT(glm::length(body->transform().position() - settled), 0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Parked, WheelRestTest, ::testing::ValuesIn(kParked),
                         [](const ::testing::TestParamInfo<ParkedCase>& i) { return std::string(i.param.name); });
