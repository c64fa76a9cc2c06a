/*
 * Plays one shared audio source for the suspension sliders. Start mutes it and launches a
 * coroutine that raises the volume later, while TocarSomSuspensao may be called at any time and is
 * simply inaudible until then.
 */
#include "vehicle/SuspensaoAr.h"

#include "engine/core/Engine.h"

ENG_REGISTER_COMPONENT(SuspensaoAr, "SuspensaoAr")

eng::Ref<SuspensaoAr> SuspensaoAr::instance_;

void SuspensaoAr::reflect(eng::ComponentBuilder<SuspensaoAr>& r) {
    r.field("audiSource", &SuspensaoAr::audiSource);
    r.method("TocarSomSuspensao", &SuspensaoAr::TocarSomSuspensao)
        .method("ChamarDesligarSomSupensao", &SuspensaoAr::ChamarDesligarSomSupensao);
}

SuspensaoAr* SuspensaoAr::Instance() {
    // The search needs a running engine; without one, an empty reference stays empty and the
    // result is nullptr.
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<SuspensaoAr>();
    return instance_.get();
}

void SuspensaoAr::Start() {
    if (eng::AudioSource* fonte = audiSource.get()) fonte->volume = 0;
    ChamarDesligarSomSupensao();
}

void SuspensaoAr::ChamarDesligarSomSupensao() { StartCoroutine(DesmutarSomSuspensao()); }

eng::Routine SuspensaoAr::DesmutarSomSuspensao() {
    co_await eng::WaitSeconds{kAtrasoSom};
    if (eng::AudioSource* fonte = audiSource.get()) fonte->volume = kVolumeSom;
}

void SuspensaoAr::TocarSomSuspensao(eng::Slider*) {
    eng::AudioSource* fonte = audiSource.get();
    if (!fonte) return;
    // Rewinding first makes rapid slider moves restart the sound.
    fonte->time = 0;
    fonte->Play();
}
