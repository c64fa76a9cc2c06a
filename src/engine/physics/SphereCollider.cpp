/*
 * Turns a possibly negative radius and the object's scale into the sphere description used for
 * collision, and reports a negative radius as a content problem without rejecting it.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMath.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(SphereCollider, "SphereCollider")

void SphereCollider::reflect(ComponentBuilder<SphereCollider>& r) { r.field("radius", &SphereCollider::radius_); }

void SphereCollider::setRadius(float r) {
    radius_ = r;
    markChanged();
}

Collider::ShapeDesc SphereCollider::shapeDesc(const Vec3& scale) const {
    ShapeDesc s;
    s.kind = ShapeDesc::Sphere;
    Vec3 a = phys::absVec(scale);
    // Signs are dropped on both sides: radius -0.5 with scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    s.radius = std::fabs(radius_) * std::max({a.x, a.y, a.z});
    return s;
}

void SphereCollider::CheckContent(std::vector<std::string>& problems) const {
    Collider::CheckContent(problems);
    if (radius_ < 0) problems.push_back("SphereCollider on '" + gameObject().name() + "' has a negative radius (its absolute value is used)");
}

}  // namespace eng
