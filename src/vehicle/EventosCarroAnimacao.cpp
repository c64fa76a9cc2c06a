#include "vehicle/EventosCarroAnimacao.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

ENG_REGISTER_COMPONENT(EventosCarroAnimacao, "EventosCarroAnimacao")

void EventosCarroAnimacao::reflect(eng::ComponentBuilder<EventosCarroAnimacao>& r) {
    r.field("audioSource", &EventosCarroAnimacao::audioSource)
        .field("abrirPortaCarro", &EventosCarroAnimacao::abrirPortaCarro)
        .field("fecharPortaCarro", &EventosCarroAnimacao::fecharPortaCarro)
        .field("abrirPortaMalaCarro", &EventosCarroAnimacao::abrirPortaMalaCarro)
        .field("fecharPortaMalaCarro", &EventosCarroAnimacao::fecharPortaMalaCarro)
        .field("somMudarRoda", &EventosCarroAnimacao::somMudarRoda)
        .field("somMudarCaixaSom", &EventosCarroAnimacao::somMudarCaixaSom);
}
