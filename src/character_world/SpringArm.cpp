/*
 * Works out each frame how long the camera arm may be and moves the socket along the arm's local z
 * axis towards that length. LateUpdate first refreshes the cast radius from the camera, because
 * GetArmLength uses it, and then hands the length to the spring. The spring's velocity is carried
 * from frame to frame in _socketVelocity.
 */
#include "character_world/SpringArm.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace TrqCharacter {

ENG_REGISTER_COMPONENT(SpringArm, "SpringArm")

void SpringArm::reflect(eng::ComponentBuilder<SpringArm>& r) {
    r.field("TargetLength", &SpringArm::TargetLength)
        .field("SpeedDamp", &SpringArm::SpeedDamp)
        .field("CollisionSocket", &SpringArm::CollisionSocket)
        .field("CollisionRadius", &SpringArm::CollisionRadius)
        .field("CollisionMask", &SpringArm::CollisionMask)
        .field("Camera", &SpringArm::Camera)
        .field("CameraViewportExtentsMultipllier", &SpringArm::CameraViewportExtentsMultipllier)
        .field("_socketVelocity", &SpringArm::_socketVelocity);
    r.method("GetArmLength", &SpringArm::GetArmLength);
}

float SpringArm::NearPlaneRadius(const eng::Camera& camera, float extentsMultiplier) {
    // Half the near rectangle's height comes from the vertical field of view. At 60 degrees, a
    // near distance of 0.3, an aspect of 16:9 and multiplier 1, h is 0.173, w is 0.308 and the
    // radius is about 0.353.
    const float h = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * camera.nearClipPlane * extentsMultiplier;
    const float w = h * camera.aspectRatio();
    return std::sqrt(w * w + h * h);
}

void SpringArm::LateUpdate() {
    if (eng::Camera* camera = Camera.get()) {
        // Overwrites the configured radius every frame; that value counts only when no camera is
        // set.
        CollisionRadius = NearPlaneRadius(*camera, CameraViewportExtentsMultipllier);
        // Moving the camera back by the near distance puts its near plane at the socket's origin,
        // where the cast sphere is centred.
        camera->transform().setLocalPosition(eng::Vec3(0, 0, -camera->nearClipPlane));
    }
    UpdateSocket(GetArmLength(), eng::Time::deltaTime());
}

float SpringArm::GetArmLength() const {
    const eng::Transform& arm = transform();
    eng::RaycastHit hit;
    const float radius = std::max(0.001f, CollisionRadius);
    // An empty mask skips the cast, and the arm then keeps its full length.
    if (CollisionMask != 0 && eng::Physics::SphereCast(arm.position(), radius, -arm.forward(), hit, TargetLength, CollisionMask))
        return hit.distance;
    return TargetLength;
}

// Critically damped spring towards (0, 0, -armLength), no speed limit. A smoothing time of 0 lands on
// the target in the same frame.
void SpringArm::UpdateSocket(float armLength, float dt) {
    eng::Transform* socket = CollisionSocket.get();
    if (!socket) return;
    const eng::Vec3 target(0, 0, -armLength);
    if (SpeedDamp <= 0) {
        socket->setLocalPosition(target);
        // Old speed must not carry over if smoothing is switched on later.
        _socketVelocity = eng::Vec3(0);
        return;
    }
    const float omega = 2.0f / SpeedDamp;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const eng::Vec3 current = socket->localPosition();
    const eng::Vec3 change = current - target;
    const eng::Vec3 temp = (_socketVelocity + omega * change) * dt;
    _socketVelocity = (_socketVelocity - omega * temp) * decay;
    eng::Vec3 next = target + (change + temp) * decay;
    // Never overshoot: a spring that would pass the target stops on it.
    if (glm::dot(target - current, next - target) > 0) {
        next = target;
        _socketVelocity = eng::Vec3(0);
    }
    socket->setLocalPosition(next);
}

}  // namespace TrqCharacter
