#pragma once
// A sphere collider of `radius` around `center`. With a non-uniform object scale the largest axis
// scales the radius.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENG_COMPONENT(SphereCollider, Collider)

    float radius() const { return radius_; }
    void setRadius(float r);

    ShapeDesc shapeDesc(const Vec3& scale) const override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
