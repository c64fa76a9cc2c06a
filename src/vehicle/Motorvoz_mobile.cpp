#include "vehicle/Motorvoz_mobile.h"

ENG_REGISTER_COMPONENT(Motorvoz_mobile, "Motorvoz_mobile")

void Motorvoz_mobile::reflect(eng::ComponentBuilder<Motorvoz_mobile>& r) {
    r.field("masterVolume", &Motorvoz_mobile::masterVolume);
}
