#pragma once
// A projector casts its material onto what lies in front of it (the cars' and the character's ground
// shadows). The material is the shared asset itself, not a copy. The enabled flag switches it.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace eng {

class Projector : public Component {
    ENG_COMPONENT(Projector, Component)

    const Material* material = nullptr;
    float fieldOfView = 60;  // degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
};

}  // namespace eng
