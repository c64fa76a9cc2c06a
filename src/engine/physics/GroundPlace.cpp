/*
 * Remembers where something last stood and decides when it has fallen out of the world. The owner
 * records poses while standing, tests later positions against them, then restores the body upright
 * and at rest.
 */
#include "engine/physics/GroundPlace.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>

namespace eng {

// With the last place at y 10 and depth 5, y 4.9 may count as fallen but y 5 does not. The cheap
// height test runs before the raycast.
bool GroundPlace::fellBelow(const Vec3& position, float depth, const Transform& self) const {
    if (!known_ || !(position.y < position_.y - depth)) return false;
    for (const RaycastHit& hit : Physics::RaycastAll(position, Vec3(0, -1, 0)))
        if (const Collider* c = hit.collider.get(); c && !c->transform().IsChildOf(self)) return false;
    return true;
}

Quat GroundPlace::uprightRotation() const {
    Vec3 heading = rotation_ * Vec3(0, 0, 1);
    heading.y = 0;
    // Heading (1, 0, 0) gives 90 degrees; one pointing straight up or down has no yaw, so 0 is
    // used.
    const float yaw = glm::length(heading) > 1e-4f ? std::atan2(heading.x, heading.z) : 0.0f;
    return glm::angleAxis(yaw, Vec3(0, 1, 0));
}

bool GroundPlace::onItsWheels(std::span<const WheelCollider* const> wheels, const Transform& body) {
    int count = 0;
    for (const WheelCollider* w : wheels) {
        if (!w) continue;
        if (!w->isGrounded()) return false;
        ++count;
    }
    // No wheels, or only null ones, is not standing; 0.7 allows a tilt of about 45 degrees.
    return count > 0 && body.up().y > 0.7f;
}

void GroundPlace::placeAtRest(Rigidbody& body, const Vec3& position, const Quat& rotation) {
    body.transform().setPositionAndRotation(position, rotation);
    // Without this the speed of the fall would carry on from the new place.
    body.setVelocity(Vec3(0));
    body.setAngularVelocity(Vec3(0));
}

void GroundPlace::logPutBack(const std::string& who, const Vec3& at, const Vec3& back) {
    log::warn("{} fell below the ground at ({:.1f}, {:.1f}, {:.1f}); put back on the road at ({:.1f}, {:.1f}, {:.1f})", who, at.x,
              at.y, at.z, back.x, back.y, back.z);
}

}  // namespace eng
