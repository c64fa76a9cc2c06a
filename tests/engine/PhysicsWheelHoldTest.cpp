// Wheels that hold: a braked car on a slope, a car parked across one, a trailer on its stand after its
// wake-up nudges and a trailer hitched behind a braked car stay exactly where they stopped while their
// tyres' grip holds them; beyond the grip, or pushed by a car that runs into them, they move.
#include "engine/PhysicsTestWorld.h"

#include <ostream>

using namespace eng;
using namespace physicstest;

namespace {

// A slab whose top face passes through the origin, rising by `degrees` towards +z.
Quat slopeRotation(float degrees) { return glm::angleAxis(glm::radians(-degrees), Vec3(1, 0, 0)); }

struct HoldTest : PhysicsTest {
    Quat slope{1, 0, 0, 0};

    void slopedGround(float degrees) {
        slope = slopeRotation(degrees);
        GameObject* g = object("Ground", slope * Vec3(0, -0.5f, 0));
        g->transform().setRotation(slope);
        box(g, Vec3(400, 1, 400));
    }
    // A point `height` above the slope at `along` metres up it.
    Vec3 onSlope(float along, float height) const { return slope * Vec3(0, height, along); }

    // Runs `s` seconds and gives how far `body` got from where it was.
    float movedOver(Rigidbody* body, float s) {
        const Vec3 from = body->transform().position();
        seconds(s);
        return glm::distance(body->transform().position(), from);
    }
};

struct SlopeCase {
    const char* name;
    float degrees;
    bool across;   // parked across the slope rather than facing up it
    float brake;   // on every wheel
    float grip;    // the friction curves' scale
    bool holds;
    friend void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }
};

struct SlopeTest : HoldTest, ::testing::WithParamInterface<SlopeCase> {};

// A 1000 kg car whose tyres grip with a friction coefficient of 1 holds on any slope below 45 degrees
// with its brakes on, and across a slope with no brake at all; tyres that grip a tenth of that (ice)
// slide off 15 degrees, and free wheels roll down a slope they face.
const SlopeCase kSlopes[] = {
    {"Level", 0, false, 1500, 1, true},
    {"FiveDegrees", 5, false, 1500, 1, true},
    {"TenDegrees", 10, false, 1500, 1, true},
    {"FifteenDegrees", 15, false, 1500, 1, true},
    {"FifteenDegreesAcrossUnbraked", 15, true, 0, 1, true},
    {"FifteenDegreesOnIce", 15, false, 1500, 0.1f, false},
    {"FifteenDegreesAcrossOnIce", 15, true, 1500, 0.1f, false},
    {"FiveDegreesUnbraked", 5, false, 0, 1, false},
};

}  // namespace

TEST_P(SlopeTest, ABrakedCarHoldsBelowItsGripAndSlidesBeyondIt) {
    const SlopeCase& c = GetParam();
    slopedGround(c.degrees);
    TestCar car(*this, onSlope(0, 0.6f));
    const Quat heading = c.across ? slope * glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) : slope;
    car.body->transform().setRotation(heading);
    for (auto* w : car.wheels) {
        WheelFrictionCurve f = w->forwardFriction(), s = w->sidewaysFriction();
        f.stiffness = s.stiffness = c.grip;
        w->setForwardFriction(f);
        w->setSidewaysFriction(s);
    }
    car.brake(c.brake);
    seconds(2);  // set down on its wheels
    if (c.holds) {
        EXPECT_LT(movedOver(car.body, 60), 1e-3f);
        for (auto* w : car.wheels) EXPECT_TRUE(w->isGrounded());
    } else {
        EXPECT_GT(movedOver(car.body, 5), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTest, ::testing::ValuesIn(kSlopes),
                         [](const ::testing::TestParamInfo<SlopeCase>& i) { return std::string(i.param.name); });
