#pragma once
// Holds the on-foot camera behind the rig's pivot at `TargetLength`, unless a sphere cast backwards
// meets scenery of `CollisionMask`: the arm then shortens to the hit and the socket (with the camera
// below it) glides there by critically damped smoothing over `SpeedDamp` seconds (0: at once). The
// sphere's radius covers the camera's near-clip rectangle, so the view never cuts into a wall.
// Runs after every per-frame update, with one cast a frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace TrqCharacter {

class SpringArm : public eng::Component {
    ENG_COMPONENT(SpringArm, eng::Component)

    float TargetLength = 3;
    float SpeedDamp = 0;
    eng::Ref<eng::Transform> CollisionSocket;
    float CollisionRadius = 0.25f;
    int CollisionMask = 0;  // layer bits; none by default
    eng::Ref<eng::Camera> Camera;
    float CameraViewportExtentsMultipllier = 1;

    // The distance from the near-clip rectangle's centre to its corner.
    static float NearPlaneRadius(const eng::Camera& camera, float extentsMultiplier);
    float GetArmLength() const;

    void LateUpdate() override;

private:
    void UpdateSocket(float armLength, float dt);
    eng::Vec3 _socketVelocity{0, 0, 0};
};

}  // namespace TrqCharacter
