#pragma once
// Turns the on-foot camera rig to the player's control rotation: the rig (yaw node) about the up
// axis, the pivot below it (pitch node) about its own x axis. With a rotation speed of 0 or less both
// turn at once; otherwise they follow by spherical interpolation. `Camera` is the camera whose axes
// make the player's movement camera-relative.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace TrqCharacter {

class PlayerCamera : public eng::Component {
    ENG_COMPONENT(PlayerCamera, eng::Component)

    float RotationSpeed = 0;
    eng::Ref<eng::Transform> Rig;
    eng::Ref<eng::Transform> Pivot;
    eng::Ref<eng::Camera> Camera;

    // (pitch, yaw) in degrees.
    void SetControlRotation(const eng::Vec2& controlRotation);
    void SetPosition(const eng::Vec3& position);

    // The character camera is the scene state's, when it names one.
    void Start() override;

private:
    eng::Quat _pivotTargetRotation{1, 0, 0, 0};
    eng::Quat _rigTargetRotation{1, 0, 0, 0};
};

}  // namespace TrqCharacter
