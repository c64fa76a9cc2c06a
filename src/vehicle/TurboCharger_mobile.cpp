#include "vehicle/TurboCharger_mobile.h"

ENG_REGISTER_COMPONENT(TurboCharger_mobile, "TurboCharger_mobile")

void TurboCharger_mobile::reflect(eng::ComponentBuilder<TurboCharger_mobile>& r) {
    r.field("masterVolume", &TurboCharger_mobile::masterVolume);
}
