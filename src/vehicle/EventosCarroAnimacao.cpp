/*
 * Plays one-shot sounds for doors, boot, wheel changes and sound-box changes through the
 * AudioSource on its own object. The sound methods are registered by name and end in `tocar`,
 * which does nothing without a source. Start finds the source, schedules its enabling and mutes it
 * for menu vehicles.
 */
#include "vehicle/EventosCarroAnimacao.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(EventosCarroAnimacao, "EventosCarroAnimacao")

void EventosCarroAnimacao::reflect(eng::ComponentBuilder<EventosCarroAnimacao>& r) {
    r.field("audioSource", &EventosCarroAnimacao::audioSource)
        .field("abrirPortaCarro", &EventosCarroAnimacao::abrirPortaCarro)
        .field("fecharPortaCarro", &EventosCarroAnimacao::fecharPortaCarro)
        .field("abrirPortaMalaCarro", &EventosCarroAnimacao::abrirPortaMalaCarro)
        .field("fecharPortaMalaCarro", &EventosCarroAnimacao::fecharPortaMalaCarro)
        .field("somMudarRoda", &EventosCarroAnimacao::somMudarRoda)
        .field("somMudarCaixaSom", &EventosCarroAnimacao::somMudarCaixaSom);
    r.method("AtivarAudio", &EventosCarroAnimacao::AtivarAudio)
        .method("AbrirPortaCarro", &EventosCarroAnimacao::AbrirPortaCarro)
        .method("FecharPortaCarro", &EventosCarroAnimacao::FecharPortaCarro)
        .method("SomEfeitoRodas", &EventosCarroAnimacao::SomEfeitoRodas)
        .method("SomEfeitoSom", &EventosCarroAnimacao::SomEfeitoSom)
        .method("AbrirPortaMalaCarro", &EventosCarroAnimacao::AbrirPortaMalaCarro)
        .method("FecharPortaMalaCarro", &EventosCarroAnimacao::FecharPortaMalaCarro);
}

void EventosCarroAnimacao::Start() {
    // Replaces whatever the registered field held, so the source has to sit on this same object.
    audioSource = GetComponent<eng::AudioSource>();
    // The target is given as a string and must stay equal to the name registered in reflect.
    Invoke("AtivarAudio", 0.5f);
    const Carro* carro = Carro::Instance();
    const Carretinha* carretinha = Carretinha::Instance();
    // Looks at the current car and trailer, not at the object this component sits on; either being
    // a menu vehicle is enough.
    const bool vitrine = (carro && carro->carro.carroMenu) || (carretinha && carretinha->carretinha.carretinhaMenu);
    // Muting rather than disabling matters: AtivarAudio enables the source half a second later,
    // and the mute still holds.
    if (auto* fonte = audioSource.get(); fonte && vitrine) fonte->mute = true;
}

void EventosCarroAnimacao::AtivarAudio() {
    if (auto* fonte = audioSource.get()) fonte->setEnabled(true);
}

void EventosCarroAnimacao::tocar(const eng::AudioClip* clip) {
    if (auto* fonte = audioSource.get()) fonte->PlayOneShot(clip);
}

void EventosCarroAnimacao::tocarUmDe(const std::vector<const eng::AudioClip*>& clips, size_t usados) {
    // `usados` caps the draw to the first clips: five clips with a cap of 3 draw from indexes
    // 0..2, and a list of two draws from both.
    const size_t n = std::min(clips.size(), usados);
    // An empty list must leave here, as there would be no valid index to draw.
    if (n == 0) return;
    tocar(clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(n)))]);
}

void EventosCarroAnimacao::AbrirPortaCarro() { tocar(abrirPortaCarro); }
void EventosCarroAnimacao::FecharPortaCarro() { tocar(fecharPortaCarro); }
// Clips after the third in the list are not played; SomEfeitoSom does the same after the fourth.
void EventosCarroAnimacao::SomEfeitoRodas() { tocarUmDe(somMudarRoda, 3); }
void EventosCarroAnimacao::SomEfeitoSom() { tocarUmDe(somMudarCaixaSom, 4); }
void EventosCarroAnimacao::AbrirPortaMalaCarro() { tocar(abrirPortaMalaCarro); }
void EventosCarroAnimacao::FecharPortaMalaCarro() { tocar(fecharPortaMalaCarro); }
