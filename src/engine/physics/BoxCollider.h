#pragma once
// A box collider: `size` along the object's local axes, centred on `center`.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider, Collider)

    Vec3 size() const { return size_; }
    void setSize(const Vec3& s);

    ShapeDesc shapeDesc(const Vec3& scale) const override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace eng
