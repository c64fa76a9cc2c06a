#pragma once
// The last place where something stood on the ground, to put it back there once it has fallen below
// the ground (through a gap in the world, or off its edge): the car, a trailer on its own, the walking
// character. Its owner says when it stands (its own test: wheels on the ground, a grounded capsule) and
// asks each step whether it has fallen.
#include "engine/core/Math.h"

#include <span>
#include <string>

namespace eng {

class Rigidbody;
class Transform;
class WheelCollider;

class GroundPlace {
public:
    // It stands on the ground at this pose now.
    void stoodAt(const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0)) {
        known_ = true;
        position_ = position;
        rotation_ = rotation;
    }
    bool known() const { return known_; }
    const Vec3& position() const { return position_; }
    const Quat& rotation() const { return rotation_; }

    // Whether `position` is more than `depth` below the last place on the ground with nothing beneath
    // it but `self` and what is below it in the hierarchy (a drop onto lower ground is no fall).
    bool fellBelow(const Vec3& position, float depth, const Transform& self) const;

    // The last place's rotation turned upright on its heading.
    Quat uprightRotation() const;

    // A vehicle stands when every one of its wheels is on something and it is upright.
    static bool onItsWheels(std::span<const WheelCollider* const> wheels, const Transform& body);
    // Puts a body at a pose, at rest.
    static void placeAtRest(Rigidbody& body, const Vec3& position, const Quat& rotation);

    // The log line of a fall: `who` fell at `at` and was put back at `back`.
    static void logPutBack(const std::string& who, const Vec3& at, const Vec3& back);

private:
    bool known_ = false;
    Vec3 position_{0, 0, 0};
    Quat rotation_{1, 0, 0, 0};
};

}  // namespace eng
