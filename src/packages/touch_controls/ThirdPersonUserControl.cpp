/*
 * Registers a plain holder of stick and jump values and exposes them as fields under the names
 * given in reflect.
 */
#include "packages/touch_controls/ThirdPersonUserControl.h"

namespace pkg {

ENG_REGISTER_COMPONENT(ThirdPersonUserControl, "ThirdPersonUserControl")

void ThirdPersonUserControl::reflect(eng::ComponentBuilder<ThirdPersonUserControl>& r) {
    r.field("m_Jump", &ThirdPersonUserControl::m_Jump)
        .field("Hinput", &ThirdPersonUserControl::Hinput)
        .field("Vinput", &ThirdPersonUserControl::Vinput);
}

}  // namespace pkg
