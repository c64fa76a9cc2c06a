/*
 * Resolves radius, height and direction against a scale into a capsule shape; each setter stores
 * its value as given and calls markChanged, leaving signs and limits to the shape calculation.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMath.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider")

void CapsuleCollider::reflect(ComponentBuilder<CapsuleCollider>& r) {
    r.field("radius", &CapsuleCollider::radius_);
    r.field("height", &CapsuleCollider::height_);
    r.field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    markChanged();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    markChanged();
}
void CapsuleCollider::setDirection(CapsuleDirection d) {
    direction_ = d;
    markChanged();
}

Collider::ShapeDesc CapsuleCollider::shapeDesc(const Vec3& scale) const {
    ShapeDesc s;
    s.kind = ShapeDesc::Capsule;
    int axis = static_cast<int>(direction_);
    if (axis < 0 || axis > 2) axis = 1;  // a value outside the enum (damaged content) falls back to Y
    Vec3 a = phys::absVec(scale);
    float along = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
    // Taking the larger of the two scales across the axis keeps the cross-section round: along Y
    // at scale (2, 3, 1), radius 0.5 becomes 1.
    float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    s.axis = axis;
    s.radius = std::fabs(radius_) * across;
    // The caps count towards the height, so the diameter is its floor: radius 0.5 and height 2 at
    // scale (1, 0.25, 1) give 1, not 0.5.
    s.height = std::max(std::fabs(height_) * along, 2.0f * s.radius);
    return s;
}

void CapsuleCollider::CheckContent(std::vector<std::string>& problems) const {
    Collider::CheckContent(problems);
    if (radius_ < 0 || height_ < 0)
        problems.push_back("CapsuleCollider on '" + gameObject().name() + "' has a negative radius or height (absolute values are used)");
}

}  // namespace eng
