/*
 * Registers the light component and exposes its settings by name; the member lightType appears as
 * "type".
 */
#include "engine/render/Light.h"

namespace eng {

ENG_REGISTER_COMPONENT(Light, "Light")

void Light::reflect(ComponentBuilder<Light>& r) {
    r.field("type", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

}  // namespace eng
