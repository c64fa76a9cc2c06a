/*
 * Normalises and clamps vectors and steps a scalar towards a target, treating a vector of length
 * 1e-5 or less as having no direction.
 */
#include "character_world/VectorMath.h"

#include <glm/geometric.hpp>

namespace TrqCharacter {

eng::Vec3 VectorMath::Normalized(const eng::Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : eng::Vec3(0);
}

eng::Vec3 VectorMath::ClampedToUnit(const eng::Vec3& v) { return glm::dot(v, v) > 1.0f ? Normalized(v) : v; }

float VectorMath::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace TrqCharacter
