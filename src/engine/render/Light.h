#pragma once
// A light as state a front end draws: kind, colour, intensity, range (point and spot lights) and spot
// angle. The component's enabled flag switches it on and off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class LightType { Spot, Directional, Point, Area };

template <>
struct EnumTraits<LightType> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3}};
    }
};

class Light : public Component {
    ENG_COMPONENT(Light, Component)

    LightType lightType = LightType::Point;  // scene field "type"
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;  // degrees, spot lights
};

}  // namespace eng
