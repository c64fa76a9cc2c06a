// Configurable joints: what each motion allows, and changes at run time.
#include "engine/PhysicsTestWorld.h"
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

using namespace eng;
using namespace physicstest;

namespace {

// A kinematic hook at (0, 10, 0) and a 100 kg load hanging 2 m below it on a joint.
struct JointTest : PhysicsTest {
    Rigidbody* hook = nullptr;
    Rigidbody* load = nullptr;
    ConfigurableJoint* joint = nullptr;

    JointTest() {
        hook = crate("Hook", Vec3(0, 10, 0), Vec3(0.5f), 10);
        // Kinematic, so neither gravity nor the load's weight moves the hook, and distances
        // measured from it show the load's motion alone.
        hook->setIsKinematic(true);
        load = crate("Load", Vec3(0, 8, 0), Vec3(1), 100);
        // The joint sits on the load and the hook is its connected body; the bodies are already 2
        // m apart when they are connected.
        joint = load->gameObject().AddComponent<ConfigurableJoint>();
        joint->setConnectedBody(hook);
    }
    // Sets six axes at once, so a test that wants one axis different must set that axis after this
    // call.
    void motions(JointMotion linear, JointMotion angular) {
        joint->setXMotion(linear);
        joint->setYMotion(linear);
        joint->setZMotion(linear);
        joint->setAngularXMotion(angular);
        joint->setAngularYMotion(angular);
        joint->setAngularZMotion(angular);
    }
    float distance() const { return glm::length(load->transform().position() - hook->transform().position()); }
    float turnDegrees() const {
        Quat q = load->transform().rotation();
        // For a unit quaternion w is the cosine of half the angle: 0.985 gives about 20 degrees.
        // The absolute value is there because q and -q are the same rotation, and the clamp
        // because rounding can push w just past 1, where acos gives NaN.
        return glm::degrees(2 * std::acos(std::clamp(std::fabs(q.w), 0.0f, 1.0f)));
    }
};

}  // namespace

TEST_F(JointTest, LockedKeepsDistanceAndOrientationUnderLoadAndKicks) {
    motions(JointMotion::Locked, JointMotion::Locked);
    seconds(1);
    EXPECT_TRUE(joint->isActive());
    EXPECT_NEAR(distance(), 2.0f, 0.02f);
    // On a free load of 100 kg this impulse would mean 3 m/s sideways. Applied 0.5 off centre it
    // also twists about y, so both the linear and the angular locks are tested.
    load->AddForceAtPosition(Vec3(300, 0, 0), load->transform().TransformPoint(Vec3(0, 0, 0.5f)), ForceMode::Impulse);
    seconds(1);
    EXPECT_NEAR(distance(), 2.0f, 0.05f);
    EXPECT_LT(turnDegrees(), 2.0f);
}

TEST_F(JointTest, FreeLetsTheLoadFall) {
    motions(JointMotion::Free, JointMotion::Free);
    seconds(1);
    // The distance starts at 2, so the load must have dropped more than 3 m.
    EXPECT_GT(distance(), 5.0f);
}

TEST_F(JointTest, LimitedStopsAtTheLimit) {
    motions(JointMotion::Locked, JointMotion::Locked);
    joint->setYMotion(JointMotion::Limited);
    joint->setLinearLimit({0.75f, 0});
    seconds(2);
    // The limit counts from the pose the joint was set up in: 2 m plus 0.75.
    EXPECT_NEAR(distance(), 2.75f, 0.05f);

    // Angular limits: free to swing about the joint's X axis within +-20 degrees.
    motions(JointMotion::Locked, JointMotion::Locked);
    joint->setAngularXMotion(JointMotion::Limited);
    joint->setLowAngularXLimit({-20, 0});
    joint->setHighAngularXLimit({20, 0});
    load->AddTorque(Vec3(100, 0, 0), ForceMode::Impulse);
    // The peak is kept because the load may have swung back by the last step.
    float most = 0;
    for (int i = 0; i < 100; ++i) {
        step();
        most = std::max(most, turnDegrees());
    }
    EXPECT_GT(most, 10.0f);
    // The limit is 20; the extra 4 degrees allow for some overshoot. The lower bound above shows
    // that the axis was really free.
    EXPECT_LT(most, 24.0f);
}

TEST_F(JointTest, ChangesAtRunTimeRebuildTheJoint) {
    motions(JointMotion::Free, JointMotion::Free);
    seconds(0.3f);
    float fallen = distance();
    EXPECT_GT(fallen, 2.2f);

    // Locking keeps the anchors the joint was configured with: the load is pulled back up.
    motions(JointMotion::Locked, JointMotion::Locked);
    seconds(1);
    EXPECT_NEAR(distance(), 2.0f, 0.05f);

    // No connected body: the joint is inactive and the load falls freely.
    joint->setConnectedBody(nullptr);
    seconds(0.5f);
    EXPECT_FALSE(joint->isActive());
    EXPECT_GT(distance(), 3.0f);

    // Connecting again takes the bodies where they stand.
    load->setVelocity(Vec3(0));
    joint->setConnectedBody(hook);
    float at = distance();
    seconds(1);
    // The motions are still locked, so the load holds the new distance and is not drawn back to 2
    // m.
    EXPECT_NEAR(distance(), at, 0.1f);
}

TEST_F(JointTest, TheHookMovingDragsTheLoadAlong) {
    motions(JointMotion::Locked, JointMotion::Locked);
    step();
    for (int i = 1; i <= 50; ++i) {
        // The target is an absolute position, 0.04 further each step: 2 m/s, ending at x = 2 after
        // 50 steps.
        hook->MovePosition(Vec3(0.04f * i, 10, 0));
        step();
    }
    EXPECT_NEAR(load->transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(distance(), 2.0f, 0.05f);
}

TEST_F(JointTest, MotionsAreReflectedByName) {
    FieldRef f = findFieldPath(*joint, "angularYMotion");
    // Writes through the field's pointer straight into the joint, so the getter must see the value
    // without a setter call.
    readValue(*f.type, f.ptr, "Limited", nullptr);
    EXPECT_EQ(joint->angularYMotion(), JointMotion::Limited);
    // Written back as its name, not as a number, so what was read can be saved again unchanged.
    EXPECT_EQ(writeValue(*f.type, f.ptr), json("Limited"));
    EXPECT_THROW(readValue(*f.type, f.ptr, "Wobbly", nullptr), ContentError);
}

TEST_F(JointTest, DestroyingEitherBodyDropsTheJointSafely) {
    motions(JointMotion::Locked, JointMotion::Locked);
    step();
    // The hook goes first, while the joint on the load still refers to it; the joint has to notice
    // and let the load fall.
    Destroy(&hook->gameObject());
    step(5);
    EXPECT_FALSE(joint->isActive());
    EXPECT_LT(load->transform().position().y, 8.0f);
    Destroy(&load->gameObject());
    // Nothing is checked after this: the step itself must get through with both bodies gone.
    step();
}
