/*
 * Registers the mesh renderer component; its reflect adds no fields.
 */
#include "engine/render/MeshRenderer.h"

namespace eng {

ENG_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer")

void MeshRenderer::reflect(ComponentBuilder<MeshRenderer>&) {}

}  // namespace eng
