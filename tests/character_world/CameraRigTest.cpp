// The on-foot camera rig: turning with the control rotation, and the spring arm against walls.
#include "character_world/PlayerCamera.h"
#include "character_world/SpringArm.h"
#include "CharacterFixture.h"

using namespace chartest;
using namespace TrqCharacter;

namespace {

// The tests place the shipped camera rig at the origin and drive its two parts separately.
// PlayerCamera takes a control rotation and turns the rig and its pivot, while SpringArm probes
// backwards on each frame and moves its socket along local z. The members start in declaration
// order, so the rig exists before its components are looked up.
struct Rig : Mundo {
    eng::GameObject* rig = instanciar("Player/CameraRigPersonagem", Vec3(0, 0, 0));
    PlayerCamera* camera = rig->GetComponent<PlayerCamera>();
    SpringArm* arm = rig->GetComponentInChildren<SpringArm>(true);
    eng::Transform& socket() { return *arm->CollisionSocket; }
};

}  // namespace

TEST_F(Rig, WithRotationSpeedZeroTheRigTurnsExactlyAndAboveItFollows) {
    // Yaw lands on the rig itself and pitch on the pivot's local x, so the two never mix in one
    // transform.
    camera->SetControlRotation({20, 50});
    EXPECT_NEAR(rig->transform().eulerAngles().y, 50.0f, 1e-3f);
    EXPECT_NEAR(camera->Pivot->localEulerAngles().x, 20.0f, 1e-3f);

    camera->RotationSpeed = 5;
    frames(1);  // the frame's step gives the interpolation factor
    camera->SetControlRotation({20, 90});
    const float y = rig->transform().eulerAngles().y;
    EXPECT_GT(y, 50.0f);
    EXPECT_LT(y, 90.0f);
}

TEST_F(Rig, TheRadiusCoversTheNearClipRectangle) {
    eng::Camera cam;
    cam.fieldOfView = 60;
    cam.nearClipPlane = 0.3f;
    cam.aspect = 16.0f / 9.0f;
    // Half height is 0.3 * tan(30°) = 0.1732 and half width is that times 16/9 = 0.3079, so the
    // corner lies 0.353 from the centre.
    EXPECT_NEAR(SpringArm::NearPlaneRadius(cam, 1), std::sqrt(0.1732f * 0.1732f + 0.3079f * 0.3079f), 1e-3f);
    EXPECT_NEAR(SpringArm::NearPlaneRadius(cam, 1), 0.353f, 1e-3f);
}

TEST_F(Rig, TheArmShortensToAWallBehindAndGrowsBackWhenItIsGone) {
    frames(1);
    EXPECT_NEAR(socket().localPosition().z, -3.0f, 1e-4f);  // shipped rig: SpeedDamp 0.1
    const float r = arm->CollisionRadius;
    // The arm looks along +z from its pivot; its back is -z. A wall whose face is 1.2 behind.
    const Vec3 origin = arm->transform().position();
    // The box is 1 thick, so a centre 1.7 behind puts its near face at 1.2.
    eng::GameObject* wall = parede("Muro", origin + Vec3(0, 0, -1.2f - 0.5f), Vec3(10, 10, 1));
    frames(1);
    // The length stops one radius short of the face and is known at once; only the socket glides
    // after it.
    EXPECT_NEAR(arm->GetArmLength(), 1.2f - r, 1e-3f);
    EXPECT_LT(socket().localPosition().z, -(1.2f - r) - 1e-3f);  // gliding in, not there yet
    frames(60);
    EXPECT_NEAR(socket().localPosition().z, -(1.2f - r), 1e-3f);

    eng::Destroy(wall);
    frames(60);
    EXPECT_NEAR(socket().localPosition().z, -3.0f, 1e-3f);
}

TEST_F(Rig, SpeedDampZeroLandsAtOnceAndAnEmptyMaskNeverShortens) {
    arm->SpeedDamp = 0;
    const Vec3 origin = arm->transform().position();
    parede("Muro", origin + Vec3(0, 0, -1.7f), Vec3(10, 10, 1));
    frames(1);
    EXPECT_NEAR(socket().localPosition().z, -(1.2f - arm->CollisionRadius), 1e-4f);
    // The wall is still there, but a mask of 0 matches no layer, so the arm returns to its full 3.
    arm->CollisionMask = 0;
    frames(1);
    EXPECT_FLOAT_EQ(socket().localPosition().z, -3.0f);
}

TEST_F(Rig, TheArmsCameraSitsOnTheSocketsNearPlane) {
    frames(1);
    eng::Camera* cam = arm->Camera.get();
    ASSERT_TRUE(cam);
    // The camera sits back by its near distance, which puts its near plane exactly through the
    // socket, where the collision radius is measured.
    EXPECT_EQ(cam->transform().localPosition(), Vec3(0, 0, -cam->nearClipPlane));
    EXPECT_NEAR(arm->CollisionRadius, SpringArm::NearPlaneRadius(*cam, 1), 1e-6f);
}
