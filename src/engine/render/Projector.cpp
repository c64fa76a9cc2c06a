/*
 * Registers the projector component and exposes its material, field of view and clip planes by
 * name for reflection.
 */
#include "engine/render/Projector.h"

namespace eng {

ENG_REGISTER_COMPONENT(Projector, "Projector")

void Projector::reflect(ComponentBuilder<Projector>& r) {
    r.field("material", &Projector::material)
        .field("fieldOfView", &Projector::fieldOfView)
        .field("nearClipPlane", &Projector::nearClipPlane)
        .field("farClipPlane", &Projector::farClipPlane);
}

}  // namespace eng
