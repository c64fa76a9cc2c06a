#pragma once
// A reflection probe: the baked texture that nearby surfaces reflect, and its intensity. The day and
// night switch swaps the baked textures. The enabled flag switches it.
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace eng {

class ReflectionProbe : public Component {
    ENG_COMPONENT(ReflectionProbe, Component)

    float intensity = 1;
    const Texture* bakedTexture = nullptr;
};

}  // namespace eng
