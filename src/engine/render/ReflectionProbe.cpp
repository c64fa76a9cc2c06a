/*
 * Registers the reflection probe component and exposes its intensity and baked texture by name for
 * reflection.
 */
#include "engine/render/ReflectionProbe.h"

namespace eng {

ENG_REGISTER_COMPONENT(ReflectionProbe, "ReflectionProbe")

void ReflectionProbe::reflect(ComponentBuilder<ReflectionProbe>& r) {
    r.field("intensity", &ReflectionProbe::intensity).field("bakedTexture", &ReflectionProbe::bakedTexture);
}

}  // namespace eng
