#pragma once
// A capsule collider: a cylinder of `radius` with half-sphere caps, `height` long in total (caps
// included; a height below twice the radius gives a sphere), along the local axis `direction`.
#include "engine/physics/Collider.h"

namespace eng {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

template <>
struct EnumTraits<CapsuleDirection> {
    static std::vector<std::pair<std::string, int>> values() { return {{"X", 0}, {"Y", 1}, {"Z", 2}}; }
};

class CapsuleCollider : public Collider {
    ENG_COMPONENT(CapsuleCollider, Collider)

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection d);

    ShapeDesc shapeDesc(const Vec3& scale) const override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace eng
