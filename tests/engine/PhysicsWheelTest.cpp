// Wheel colliders: suspension at rest, drive, brakes, steering, the wheel pose.
#include "engine/PhysicsTestWorld.h"

using namespace eng;
using namespace physicstest;

namespace {

struct WheelTest : PhysicsTest {
    TestCar* car = nullptr;
    WheelTest() {
        ground(200);
        car = new TestCar(*this, Vec3(0, 0.6f, 0));
    }
    ~WheelTest() override { delete car; }
};

}  // namespace

TEST_F(WheelTest, TheSuspensionHoldsTheBodyAtRestAtTheTargetPosition) {
    seconds(3);
    // Target 0.5 of 0.3 m travel: the wheel centre 0.15 m below its top point, the tyre on the ground.
    EXPECT_NEAR(car->body->transform().position().y, 0.15f + 0.35f, 0.02f);
    EXPECT_NEAR(glm::length(car->body->velocity()), 0.0f, 0.02f);
    for (auto* w : car->wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->sprungMass(), 250.0f, 1.0f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 250.0f * 9.81f, 60.0f);
        EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
        Vec3 pos;
        Quat rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, 0.35f, 0.02f);
    }
}

TEST_F(WheelTest, MotorTorqueDrivesBrakeTorqueStops) {
    seconds(1);
    car->motor(300);
    seconds(2);
    float speed = car->forwardSpeed();
    EXPECT_GT(speed, 4.0f);
    EXPECT_LT(std::fabs(car->body->transform().position().x), 0.1f);  // straight ahead
    EXPECT_GT(car->wheels[0]->rpm(), 60.0f * speed / (2 * 3.14159f * 0.35f) * 0.9f);

    car->motor(0);
    car->brake(1500);
    seconds(3);
    EXPECT_LT(std::fabs(car->forwardSpeed()), 0.05f);
    float stoppedAt = car->body->transform().position().z;
    seconds(1);
    EXPECT_NEAR(car->body->transform().position().z, stoppedAt, 0.02f);

    // Reverse torque drives backwards once the brake is off.
    car->brake(0);
    car->motor(-300);
    seconds(1);
    EXPECT_LT(car->forwardSpeed(), -1.0f);
}

TEST_F(WheelTest, SteeringTheFrontWheelsTurnsTheCar) {
    for (float steer : {25.0f, -25.0f}) {
        SCOPED_TRACE(steer);
        car->body->transform().setPositionAndRotation(Vec3(0, 0.5f, 0), Quat(1, 0, 0, 0));
        car->body->setVelocity(Vec3(0));
        car->body->setAngularVelocity(Vec3(0));
        car->wheels[0]->setSteerAngle(steer);
        car->wheels[1]->setSteerAngle(steer);
        car->motor(200);
        seconds(4);
        float yaw = car->yawDegrees();
        if (steer > 0) EXPECT_GT(yaw, 30.0f);  // a positive angle turns right (towards +x)
        else EXPECT_LT(yaw, -30.0f);
        EXPECT_GT(car->body->transform().up().y, 0.95f);  // still on its wheels
    }
}

TEST_F(WheelTest, ASleepingCarKeepsItsWheelsAndMotorTorqueWakesIt) {
    seconds(6);
    ASSERT_TRUE(car->body->IsSleeping());
    Vec3 before, after;
    Quat rot;
    car->wheels[2]->GetWorldPose(before, rot);
    step();
    car->wheels[2]->GetWorldPose(after, rot);
    EXPECT_EQ(before, after);
    car->motor(100);
    step();
    EXPECT_FALSE(car->body->IsSleeping());
}

TEST_F(WheelTest, SuspensionDistanceSetsTheRideHeight) {
    for (auto* w : car->wheels) w->setSuspensionDistance(0.6f);
    seconds(3);
    EXPECT_NEAR(car->body->transform().position().y, 0.3f + 0.35f, 0.02f);
}

TEST_F(WheelTest, AWheelInTheAirIsNotGroundedAndSpinsFreely) {
    car->body->transform().setPosition(Vec3(0, 5, 0));
    car->body->setUseGravity(false);
    car->wheels[0]->setMotorTorque(50);
    seconds(0.5f);
    EXPECT_FALSE(car->wheels[0]->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(car->wheels[0]->GetGroundHit(hit));
    EXPECT_GT(car->wheels[0]->rpm(), 10.0f);
    Vec3 pos;
    Quat rot;
    car->wheels[1]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 5.0f - 0.3f, 1e-3f);  // fully extended
}

// A wheel moved on its body is cast from its new place on the next step, also when a query read the
// world in between.
TEST_F(WheelTest, AMovedWheelCastsFromItsNewPlace) {
    seconds(1);
    for (bool queryBetween : {false, true}) {
        SCOPED_TRACE(queryBetween ? "a query in between" : "straight to the step");
        const float x = queryBetween ? 2.5f : 1.8f;
        car->wheels[1]->transform().setLocalPosition(Vec3(x, 0, 1.5f));
        if (queryBetween) Physics::Raycast(Vec3(50, 5, 0), Vec3(0, -1, 0), 10);
        step();
        WheelHit hit;
        ASSERT_TRUE(car->wheels[1]->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.x, car->body->transform().TransformPoint(Vec3(x, 0, 1.5f)).x, 0.02f);
    }
}

// Drive and side force share the tyre's one friction circle: a car sliding sideways while its wheels
// drive at nearly their full grip is pushed no harder, all told, than its tyres grip. Alone, each
// force would stay within its own limit while the two together passed the tyres' grip.
TEST_F(WheelTest, DriveAndSideForceTogetherStayInsideTheTyresGrip) {
    struct Case {
        const char* name;
        float drive;      // motor torque as a share of what the wheel's load can take
        float sideSpeed;  // metres per second across the car
    };
    const Case cases[] = {{"forward, sliding right", 0.9f, 1.0f}, {"reverse, sliding left", -0.9f, -1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car->motor(0);
        car->body->transform().setPositionAndRotation(Vec3(0, 0.5f, 0), Quat(1, 0, 0, 0));
        car->body->setVelocity(Vec3(0));
        car->body->setAngularVelocity(Vec3(0));
        seconds(2);
        for (auto* w : car->wheels) {
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit));
            w->setMotorTorque(c.drive * hit.force * w->radius());  // the friction curves' peak is 1
        }
        const Vec3 slide(c.sideSpeed, 0, 0);
        car->body->setVelocity(slide);
        step();
        float grip = 0;
        for (auto* w : car->wheels) {
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit));
            grip += hit.force;
        }
        const Vec3 dv = car->body->velocity() - slide;
        const float pushed = car->body->mass() * glm::length(Vec3(dv.x, 0, dv.z)) / 0.02f;
        EXPECT_LE(pushed, grip * 1.01f);
        EXPECT_GT(pushed, grip * 0.9f);  // and the tyres do use their grip
    }
}

// The wheels are sorted onto their bodies when the layout changes, not every step: a wheel moved to
// another car carries that car's weight from the next step, and a removed wheel leaves its car's share.
TEST_F(WheelTest, AWheelMovedToAnotherBodyOrRemovedChangesTheWeightShares) {
    TestCar other(*this, Vec3(10, 0.6f, 0));
    seconds(1);
    WheelCollider* moved = car->wheels[3];
    moved->transform().SetParent(&other.body->transform(), false);
    moved->transform().setLocalPosition(Vec3(0, 0, 0));
    step();
    EXPECT_NEAR(car->wheels[0]->sprungMass() + car->wheels[1]->sprungMass() + car->wheels[2]->sprungMass(), 1000, 1);
    float shared = moved->sprungMass();
    for (auto* w : other.wheels) shared += w->sprungMass();
    EXPECT_NEAR(shared, 1000, 1);
    EXPECT_GT(moved->sprungMass(), 1);

    Destroy(&other.wheels[0]->gameObject());
    step();
    EXPECT_NEAR(moved->sprungMass() + other.wheels[1]->sprungMass() + other.wheels[2]->sprungMass() + other.wheels[3]->sprungMass(), 1000, 1);
    EXPECT_TRUE(moved->isGrounded());
}
