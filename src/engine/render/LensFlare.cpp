/*
 * Registers the lens flare component and exposes its three settings by name for reflection.
 */
#include "engine/render/LensFlare.h"

namespace eng {

ENG_REGISTER_COMPONENT(LensFlare, "LensFlare")

void LensFlare::reflect(ComponentBuilder<LensFlare>& r) {
    r.field("brightness", &LensFlare::brightness).field("color", &LensFlare::color).field("fadeSpeed", &LensFlare::fadeSpeed);
}

}  // namespace eng
