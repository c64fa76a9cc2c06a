/*
 * Scales the stored size into the half extents of a box shape; the setter calls markChanged after
 * each write.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMath.h"

namespace eng {

ENG_REGISTER_COMPONENT(BoxCollider, "BoxCollider")

void BoxCollider::reflect(ComponentBuilder<BoxCollider>& r) { r.field("size", &BoxCollider::size_); }

void BoxCollider::setSize(const Vec3& s) {
    size_ = s;
    markChanged();
}

Collider::ShapeDesc BoxCollider::shapeDesc(const Vec3& scale) const {
    ShapeDesc s;
    s.kind = ShapeDesc::Box;
    // The absolute value keeps extents non-negative under a mirrored scale: size (2, 1, 1) at
    // scale (-3, 1, 1) gives (3, 0.5, 0.5).
    s.halfExtents = phys::absVec(size_ * scale) * 0.5f;
    return s;
}

void BoxCollider::CheckContent(std::vector<std::string>& problems) const {
    Collider::CheckContent(problems);
    if (size_.x < 0 || size_.y < 0 || size_.z < 0)
        problems.push_back("BoxCollider on '" + gameObject().name() + "' has a negative size (its absolute value is used)");
}

}  // namespace eng
