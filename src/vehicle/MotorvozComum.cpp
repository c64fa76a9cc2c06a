/*
 * Gives the engine sounds and their feeds their shared work on audio sources, the revolutions
 * ratio, and the lookups of car and listener. The functions keep no state of their own: the caller
 * holds each source reference and the warning flag and passes them in.
 */
#include "vehicle/MotorvozComum.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/GameController.h"

#include <cmath>

namespace motorvoz {

eng::AudioSource* criarFonte(eng::GameObject& dono, const eng::AudioClip* clip, float volume, float pitch,
                             const ConfigFonte& config) {
    if (!clip) return nullptr;
    auto* s = dono.AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    s->spatialBlend = config.spatialBlend;
    s->rolloffMode = config.rolloff;
    s->dopplerLevel = config.dopplerLevel;
    s->volume = volume;
    s->pitch = pitch;
    s->minDistance = config.minDistance;
    s->maxDistance = config.maxDistance;
    s->spread = config.spread;
    s->clip = clip;
    s->loop = config.loop;
    s->outputAudioMixerGroup = config.grupo;
    // Play comes last so that the source starts with its clip, loop, volume and distances already
    // set.
    s->Play();
    return s;
}

// The reference is emptied even when its source is already gone, so the layer's next test of it
// sees no source and can make a new one.
void destruir(eng::Ref<eng::AudioSource>& fonte) {
    if (eng::AudioSource* s = fonte.get()) eng::Destroy(s);
    fonte.reset();
}

float razao(float rpm, float limite, bool& avisado, const eng::Component& dono) {
    // With a limit of 7000, 3500 revolutions give 0.5 and 7700 give 1.1, as nothing clamps the
    // result. NaN fails the first test and infinity the second, so both end in the warning and 0.
    if (limite > 0 && std::isfinite(limite)) return rpm / limite;
    if (!avisado)
        eng::log::warn("{}: the revolutions limit is {}; the engine sound reads its curves at 0", dono.gameObject().path(), limite);
    avisado = true;
    return 0;
}

eng::GameObject* ouvinteDoJogador() {
    GameController* gc = GameController::Instance();
    return gc ? gc->playerComponentes.audioListner.get() : nullptr;
}

float distancia(const eng::GameObject& a, const eng::GameObject& b) {
    return glm::length(a.transform().position() - b.transform().position());
}

pkg::CarController* carroDe(const eng::Component& c) {
    return c.transform().root().gameObject().GetComponent<pkg::CarController>();
}

// A missing child, or one without a source, is skipped; a source that is found stays in place and
// only its clip is replaced.
void silenciarFontesDoCarro(pkg::CarController& car, const eng::AudioClip* silencioso) {
    // The package plays no engine sound of its own; a car set up with its engine sources under these
    // names has them silenced.
    for (const char* caminho : {"All Audio Sources/Engine Sound High AudioSource", "All Audio Sources/Engine Sound High Off AudioSource",
                                "All Audio Sources/Engine Sound Idle AudioSource", "All Audio Sources/Reverse Sound AudioSource"})
        if (eng::Transform* t = car.transform().Find(caminho))
            if (auto* s = t->gameObject().GetComponent<eng::AudioSource>()) s->clip = silencioso;
}

}  // namespace motorvoz
