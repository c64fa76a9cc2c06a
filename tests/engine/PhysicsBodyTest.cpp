// Rigid bodies: falling and resting, kinematic bodies, sleep, the centre of mass, forces, settings.
#include "engine/PhysicsTestWorld.h"
#include "engine/core/Value.h"

#include <limits>
#include <nlohmann/json.hpp>

using namespace eng;
using namespace physicstest;

TEST_F(PhysicsTest, ABodyFallsAndRestsOnTheGroundWithItsTransformFollowing) {
    ground();
    Rigidbody* rb = crate("Crate", Vec3(0, 3, 0));
    step();
    EXPECT_LT(rb->transform().position().y, 3.0f);
    seconds(2);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, AKinematicBodyIgnoresGravityAndContactsButFollowsMovePosition) {
    Rigidbody* platform = crate("Platform", Vec3(0, 5, 0), Vec3(4, 0.5f, 4), 10);
    platform->setIsKinematic(true);
    Rigidbody* load = crate("Load", Vec3(0, 6, 0), Vec3(1), 1000);
    seconds(1);
    EXPECT_EQ(platform->transform().position(), Vec3(0, 5, 0));
    EXPECT_NEAR(load->transform().position().y, 5.75f, 0.03f);  // resting on it

    platform->MovePosition(Vec3(0, 5, 2));
    EXPECT_EQ(platform->transform().position(), Vec3(0, 5, 0));  // reached at the next step
    step();
    EXPECT_EQ(platform->transform().position(), Vec3(0, 5, 2));
    EXPECT_NEAR(platform->velocity().z, 100.0f, 0.01f);  // two metres in one step

    platform->setIsKinematic(false);  // and back to dynamic: it falls
    seconds(0.5f);
    EXPECT_LT(platform->transform().position().y, 4.5f);
}

TEST_F(PhysicsTest, ARestingBodyFallsAsleepAndWakesOnRequestOrForce) {
    ground();
    Rigidbody* rb = crate("Crate", Vec3(0, 0.6f, 0));
    step();
    EXPECT_FALSE(rb->IsSleeping());
    seconds(4);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    seconds(4);
    ASSERT_TRUE(rb->IsSleeping());
    rb->AddForce(Vec3(0, 0, 2), ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    step();
    EXPECT_GT(rb->transform().position().z, 0.0f);

    // Moving a sleeping body's transform (the parked-trailer nudge) wakes it.
    seconds(6);
    ASSERT_TRUE(rb->IsSleeping());
    rb->transform().setPosition(rb->transform().position() + Vec3(0, 0.00001f, 0));
    step();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsTest, TheCentreOfMassIsTheCollidersCentroidUntilSetAndMovesTheBody) {
    Physics::setGravity(Vec3(0));
    GameObject* go = object("Dumbbell", Vec3(0, 10, 0));
    box(object("A", Vec3(0, 0, 0), go), Vec3(1));
    box(object("B", Vec3(2, 0, 0), go), Vec3(1));
    Rigidbody* rb = body(go, 2);
    step();
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-5f);

    // A force through the centre of mass pushes without turning.
    rb->AddForceAtPosition(Vec3(0, 0, 10), rb->worldCenterOfMass(), ForceMode::Impulse);
    step();
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-4f);

    // Moving the centre of mass onto box A: the body does not jump, and a push through A no longer turns it.
    rb->setVelocity(Vec3(0));
    rb->setCenterOfMass(Vec3(0, 0, 0));
    step();
    EXPECT_NEAR(glm::length(rb->transform().position() - Vec3(0, 10, 0.1f)), 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - rb->transform().position()), 0.0f, 1e-4f);
    rb->AddForceAtPosition(Vec3(0, 0, 10), rb->transform().position(), ForceMode::Impulse);
    step();
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-4f);
    rb->AddForceAtPosition(Vec3(0, 0, 10), rb->transform().TransformPoint(Vec3(2, 0, 0)), ForceMode::Impulse);
    step();
    EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.5f);

    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ALowCentreOfMassKeepsATallBodyUpright) {
    // A tall box tipped by 30 degrees falls over with its centre of mass in the middle and rights
    // itself with the centre of mass near its base.
    ground();
    for (bool low : {false, true}) {
        SCOPED_TRACE(low ? "low" : "middle");
        GameObject* go = object(low ? "Low" : "Middle", Vec3(low ? 5.0f : -5.0f, 1.3f, 0));
        go->transform().setLocalEulerAngles(Vec3(0, 0, 30));
        box(go, Vec3(0.5f, 2.5f, 0.5f));
        Rigidbody* rb = body(go, 10);
        if (low) rb->setCenterOfMass(Vec3(0, -1.2f, 0));
        seconds(4);
        float tilt = glm::degrees(std::acos(std::clamp(glm::dot(go->transform().up(), Vec3(0, 1, 0)), -1.0f, 1.0f)));
        if (low) EXPECT_LT(tilt, 10.0f);
        else EXPECT_GT(tilt, 60.0f);
    }
}

TEST_F(PhysicsTest, ForceModesScaleByMassAsDocumented) {
    Physics::setGravity(Vec3(0));
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 4, vector 8 along x
    };
    const Case cases[] = {
        {ForceMode::Force, 8.0f / 4 * 0.02f},
        {ForceMode::Acceleration, 8.0f * 0.02f},
        {ForceMode::Impulse, 8.0f / 4},
        {ForceMode::VelocityChange, 8.0f},
    };
    float z = 0;
    for (const Case& c : cases) {
        Rigidbody* rb = crate("Crate", Vec3(0, 0, z += 3), Vec3(1), 4);
        step();
        rb->AddForce(Vec3(8, 0, 0), c.mode);
        step();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
    }
}

TEST_F(PhysicsTest, ABodyOwnsTheCollidersBelowItExceptThoseOfANestedBody) {
    GameObject* car = object("Car", Vec3(0, 5, 0));
    Rigidbody* carBody = body(car);
    BoxCollider* shell = box(object("Shell", Vec3(0), car), Vec3(2, 1, 4));
    GameObject* passenger = object("Passenger", Vec3(0, 1, 0), car);
    BoxCollider* seat = box(passenger, Vec3(0.5f));
    Rigidbody* passengerBody = body(passenger);
    BoxCollider* loose = box(object("Loose", Vec3(10, 0, 0)), Vec3(1));
    step();
    EXPECT_EQ(shell->attachedRigidbody(), carBody);
    EXPECT_EQ(seat->attachedRigidbody(), passengerBody);
    EXPECT_EQ(loose->attachedRigidbody(), nullptr);

    // Re-parenting moves a collider between bodies; removing the body makes its colliders static.
    loose->transform().SetParent(&car->transform());
    step();
    EXPECT_EQ(loose->attachedRigidbody(), carBody);
    Destroy(carBody);
    step();
    EXPECT_EQ(shell->attachedRigidbody(), nullptr);
    Vec3 was = shell->transform().position();
    step(5);
    EXPECT_EQ(shell->transform().position(), was);
}

TEST_F(PhysicsTest, TeleportingADynamicBodyKeepsItsVelocity) {
    Physics::setGravity(Vec3(0));
    Rigidbody* rb = crate("Crate", Vec3(0));
    rb->setVelocity(Vec3(1, 0, 0));
    step();
    rb->transform().setPosition(Vec3(0, 20, 0));
    step();
    EXPECT_NEAR(rb->transform().position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, SettingsComeFromReflectedFieldsAndBadValuesAreSafe) {
    ground();
    Rigidbody* rb = crate("Crate", Vec3(0, 2, 0));
    log::Capture capture;
    auto set = [&](Component& c, const char* field, const json& v) {
        FieldRef f = findFieldPath(c, field);
        readValue(*f.type, f.ptr, v, nullptr);
    };
    set(*rb, "mass", 0.0);  // damaged content: logged, replaced by a small mass
    set(*rb, "constraints.freezePositionX", true);
    set(*rb, "interpolation", "Interpolate");
    EXPECT_THROW(set(*rb, "interpolation", "Sometimes"), ContentError);
    BoxCollider* col = rb->GetComponent<BoxCollider>();
    set(*col, "size", json::array({1, 2, 1}));
    Physics::SyncTransforms();
    rb->AddForce(Vec3(100, 0, 0), ForceMode::Impulse);
    seconds(2);
    EXPECT_TRUE(capture.contains("has mass 0"));
    EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_NEAR(rb->transform().position().x, 0.0f, 1e-4f);  // frozen along x
    EXPECT_NEAR(rb->transform().position().y, 1.0f, 0.03f);   // standing on its new height of 2

    std::vector<std::string> problems;
    rb->CheckContent(problems);
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(PhysicsTest, InterpolationKeepsTheLastTwoPoses) {
    Rigidbody* rb = crate("Crate", Vec3(0, 10, 0));
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    step(3);
    float before = rb->transform().position().y;
    step();
    float after = rb->transform().position().y;
    Vec3 p;
    Quat q;
    rb->GetInterpolatedPose(0.5f, p, q);
    EXPECT_NEAR(p.y, (before + after) / 2, 1e-5f);
    rb->setInterpolation(RigidbodyInterpolation::None);
    rb->GetInterpolatedPose(0.5f, p, q);
    EXPECT_EQ(p.y, after);
}

// Bullet's world costs its pools to build: an engine with nothing physical never builds it, queries
// on it find nothing, and the first collider builds it at the next step.
TEST_F(PhysicsTest, BulletsWorldIsBuiltOnlyOnceSomethingPhysicalIsThere) {
    world().setGravity(Vec3(0, -5, 0));
    step(3);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 10));
    EXPECT_TRUE(Physics::RaycastAll(Vec3(0, 5, 0), Vec3(0, -1, 0), 10).empty());
    EXPECT_FALSE(world().hasBullet());

    ground();
    Rigidbody* b = crate("Crate", Vec3(0, 2, 0));
    step();
    EXPECT_TRUE(world().hasBullet());
    EXPECT_TRUE(Physics::Raycast(Vec3(3, 5, 0), Vec3(0, -1, 0), hit, 10));
    EXPECT_LT(b->velocity().y, 0.0f);
    EXPECT_NEAR(b->velocity().y, -5 * 0.02f, 1e-3f);  // the gravity set before the world was built
}

// A body whose motion stops being a finite number is logged by name and taken out of the simulation
// with its joint, its object left where it last was; the body it was joined to goes on unharmed.
TEST_F(PhysicsTest, ABodyThatStopsBeingFiniteIsTakenOutAndReported) {
    ground();
    Rigidbody* lost = crate("Perdida", Vec3(0, 3, 0));
    Rigidbody* partner = crate("Parceira", Vec3(3, 3, 0));
    auto* joint = partner->gameObject().AddComponent<ConfigurableJoint>();
    joint->setConnectedBody(lost);
    step(5);
    const Vec3 last = lost->transform().position();
    log::Capture log;
    lost->setVelocity(Vec3(std::numeric_limits<float>::infinity(), 0, 0));
    step();
    EXPECT_TRUE(log.contains("Perdida"));
    EXPECT_EQ(world().takeHeldOut(), std::vector<std::string>{"Perdida"});
    EXPECT_TRUE(world().takeHeldOut().empty()) << "reported once";
    step(50);
    EXPECT_LT(glm::distance(lost->transform().position(), last), 0.2f);
    EXPECT_EQ(lost->velocity(), Vec3(0));
    const Vec3 p = partner->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 0.5f, 0.05f) << "fell free and rests on the ground";
    EXPECT_TRUE(world().takeHeldOut().empty());
}
