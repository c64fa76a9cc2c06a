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

// A 1000 kg car whose tyres grip with a friction coefficient of 1 holds on slopes up to 15 degrees
// with its brakes on, and across a slope with no brake at all, and rolls away once the brake is let
// off; tyres that grip a tenth of that (ice) slide off 15 degrees, and free wheels roll down a slope
// they face.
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
        if (c.degrees > 0 && !c.across) {  // let off, it rolls away at once
            car.brake(0);
            EXPECT_GT(movedOver(car.body, 3), 0.5f);
        }
    } else {
        EXPECT_GT(movedOver(car.body, 5), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTest, ::testing::ValuesIn(kSlopes),
                         [](const ::testing::TestParamInfo<SlopeCase>& i) { return std::string(i.param.name); });

namespace {

// A two-wheeled trailer of 800 kg: braked wheels at the back and either a stand under its nose or a
// hitch there, locked in place and free to turn, to the car `towedBy`.
struct Trailer {
    Rigidbody* body = nullptr;
    WheelCollider* wheels[2] = {};

    Trailer(HoldTest& t, const Vec3& pos, const Quat& rot, float brake, Rigidbody* towedBy = nullptr) {
        GameObject* go = t.object("Trailer", pos);
        go->transform().setRotation(rot);
        t.box(t.object("Bed", Vec3(0, 0.3f, 0), go), Vec3(1.6f, 0.4f, 3.0f));
        body = t.body(go, 800);
        for (int i = 0; i < 2; ++i) {
            wheels[i] = t.object("Wheel" + std::to_string(i), Vec3(i ? 0.8f : -0.8f, 0.1f, -0.6f), go)->AddComponent<WheelCollider>();
            wheels[i]->setRadius(0.3f);
            wheels[i]->setBrakeTorque(brake);
        }
        if (!towedBy) {
            t.box(t.object("Stand", Vec3(0, -0.2f, 1.3f), go), Vec3(0.1f, 0.4f, 0.1f));
            return;
        }
        auto* hitch = go->AddComponent<ConfigurableJoint>();
        hitch->setAnchor(Vec3(0, 0.1f, 1.9f));
        hitch->setConnectedBody(towedBy);
        hitch->setXMotion(JointMotion::Locked);
        hitch->setYMotion(JointMotion::Locked);
        hitch->setZMotion(JointMotion::Locked);
        hitch->setAngularXMotion(JointMotion::Free);
        hitch->setAngularYMotion(JointMotion::Free);
        hitch->setAngularZMotion(JointMotion::Free);
    }
};

}  // namespace

// A parked trailer with its brakes on is roused now and then by a nudge of a hundredth of a millimetre
// (its own wake-up call): each time it wakes it settles again within a millimetre or so of where it
// stood (its stand's contact settling anew), on the level or on a slope.
TEST_F(HoldTest, AParkedTrailerOnItsStandStaysPutThroughWakeUpNudges) {
    for (float degrees : {0.0f, 6.0f}) {
        SCOPED_TRACE(degrees);
        slopedGround(degrees);
        Trailer trailer(*this, onSlope(degrees ? 30 : 0, 0.7f), slope, 5000);
        seconds(5);
        const Vec3 parked = trailer.body->transform().position();
        for (int nudge = 0; nudge < 6; ++nudge) {
            Transform& t = trailer.body->transform();
            t.setPosition(t.position() + Vec3(0, 1e-5f, 0));
            step();
            EXPECT_FALSE(trailer.body->IsSleeping());
            seconds(10);
        }
        EXPECT_LT(glm::distance(trailer.body->transform().position(), parked), 2e-3f);
    }
}

// Hitched behind a car braked on a slope, a trailer whose own wheels roll free hangs on the car: the
// car's brakes hold both.
TEST_F(HoldTest, ABrakedCarHoldsItsTrailerOnASlope) {
    slopedGround(8);
    TestCar car(*this, onSlope(0, 0.6f));
    car.body->transform().setRotation(slope);
    car.brake(1500);
    Trailer trailer(*this, onSlope(-4.6f, 0.5f), slope, 0, car.body);
    seconds(5);
    const Vec3 carAt = car.body->transform().position(), trailerAt = trailer.body->transform().position();
    seconds(60);
    EXPECT_LT(glm::distance(car.body->transform().position(), carAt), 1e-3f);
    EXPECT_LT(glm::distance(trailer.body->transform().position(), trailerAt), 1e-3f);
    for (auto* w : trailer.wheels) EXPECT_TRUE(w->isGrounded());
}

// A braked car stays put until something beats its grip: a car running into it shoves it along, after
// which it stands still again.
TEST_F(HoldTest, ABrakedCarMovesWhenACarRunsIntoIt) {
    slopedGround(0);
    TestCar parked(*this, Vec3(0, 0.6f, 0));
    parked.brake(1500);
    TestCar runner(*this, Vec3(0, 0.6f, -8));
    seconds(3);
    ASSERT_TRUE(parked.body->IsSleeping());
    const Vec3 before = parked.body->transform().position();
    runner.body->setVelocity(Vec3(0, 0, 8));
    seconds(3);
    const Vec3 shoved = parked.body->transform().position();
    EXPECT_GT(shoved.z - before.z, 0.5f);
    EXPECT_LT(movedOver(parked.body, 20), 1e-3f);
}
