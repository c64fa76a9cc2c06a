#pragma once
// A renderer of a rigid mesh (see Renderer.h for its materials).
#include "engine/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
    ENG_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace eng
