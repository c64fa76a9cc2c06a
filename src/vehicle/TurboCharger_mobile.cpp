/*
 * Each frame this turns the engine's revolutions into `rpmRatio`, from which the loops and
 * blow-offs take their volume and pitch through curves. Inicio must first find the engine sound on
 * the parent object; until then Update returns at once, which is why CriarLoop and BlowOff can use
 * `engineSound` unchecked. `spooled` joins the two halves of a pedal stroke: pressing sets it, and
 * the first update after the release spends it on one blow-off. Sources are created on demand, and
 * OnDisable lets go of the loops and blow-offs together.
 */
#include "vehicle/TurboCharger_mobile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "vehicle/MotorvozComum.h"
#include "vehicle/Motorvoz_mobile.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(TurboCharger_mobile, "TurboCharger_mobile")

namespace {
constexpr float kStartDelay = 0.15f;
constexpr float kTroca = 0.5f;  // limiter curve level where the near-limiter loop takes over
}  // namespace

void TurboCharger_mobile::reflect(eng::ComponentBuilder<TurboCharger_mobile>& r) {
    r.field("masterVolume", &TurboCharger_mobile::masterVolume)
        .field("audioMixer", &TurboCharger_mobile::audioMixer)
        .field("turboLoopClip", &TurboCharger_mobile::turboLoopClip)
        .field("maxRpmLoopClip", &TurboCharger_mobile::maxRpmLoopClip)
        .field("chargerVolCurve", &TurboCharger_mobile::chargerVolCurve)
        .field("chargerPitchCurve", &TurboCharger_mobile::chargerPitchCurve)
        .field("longShotTreshold", &TurboCharger_mobile::longShotTreshold)
        .field("longShotClip", &TurboCharger_mobile::longShotClip)
        .field("shortShotClip", &TurboCharger_mobile::shortShotClip)
        .field("oneShotVolCurve", &TurboCharger_mobile::oneShotVolCurve)
        .field("oneShotPitchCurve", &TurboCharger_mobile::oneShotPitchCurve)
        .field("rpmRatio", &TurboCharger_mobile::rpmRatio)
        .field("outputGroup", &TurboCharger_mobile::outputGroup)
        .field("loopSource", &TurboCharger_mobile::loopSource)
        .field("maxLoopSource", &TurboCharger_mobile::maxLoopSource)
        .field("shotSource", &TurboCharger_mobile::shotSource)
        .field("spooled", &TurboCharger_mobile::spooled);
}

void TurboCharger_mobile::Inicio() {
    Motorvoz_mobile* motor = nullptr;
    if (eng::Transform* pai = transform().parent()) motor = pai->gameObject().GetComponent<Motorvoz_mobile>();
    engineSound = motor;
    if (motor) {
        masterVolume = motor->masterVolume;
        // A group set on this component wins. Otherwise the engine's group is also copied into
        // `audioMixer`, so a later run finds it there and no longer asks the engine. With both
        // empty, `outputGroup` keeps what it had.
        if (!audioMixer.empty()) outputGroup = audioMixer;
        else if (!motor->audioMixer.empty()) outputGroup = audioMixer = motor->audioMixer;
    }
    startDelayMade = true;
}

// The first activation waits one frame; once Inicio has run, later ones wait 0.15 s. Setup is
// skipped while a blow-off is still referenced.
eng::Routine TurboCharger_mobile::Reativar() {
    if (startDelayMade) co_await eng::WaitSeconds{kStartDelay};
    else co_await eng::WaitFrame{};
    if (!shotSource) Inicio();
}

void TurboCharger_mobile::OnEnable() { StartCoroutine(Reativar()); }
void TurboCharger_mobile::Start() { Inicio(); }
void TurboCharger_mobile::OnDisable() { DestruirFontes(); }

void TurboCharger_mobile::DestruirFontes() {
    motorvoz::destruir(loopSource);
    motorvoz::destruir(maxLoopSource);
    motorvoz::destruir(shotSource);
    for (auto& s : shotSources) motorvoz::destruir(s);
    shotSources.clear();
}

// A blow-off that has just ended still counts until the next Update removes it.
int TurboCharger_mobile::blowOffsPlaying() const {
    return static_cast<int>(std::count_if(shotSources.begin(), shotSources.end(), [](auto& s) { return static_cast<bool>(s); }));
}

eng::AudioSource* TurboCharger_mobile::CriarLoop(const eng::AudioClip* clip) {
    const Motorvoz_mobile& m = *engineSound;
    motorvoz::ConfigFonte c;
    c.rolloff = m.audioRolloffMode;
    c.dopplerLevel = m.dopplerLevel;
    c.minDistance = m.minDistance;
    c.maxDistance = m.maxDistance;
    c.spatialBlend = m.spatialBlend;
    c.grupo = outputGroup;
    return motorvoz::criarFonte(gameObject(), clip, chargerVolCurve.Evaluate(rpmRatio) * masterVolume,
                                chargerPitchCurve.Evaluate(rpmRatio), c);
}

// Each call adds a source of its own, so a second quick release does not cut off the first sound.
void TurboCharger_mobile::BlowOff() {
    const Motorvoz_mobile& m = *engineSound;
    auto* s = gameObject().AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    s->rolloffMode = m.audioRolloffMode;
    s->spatialBlend = m.spatialBlend;
    s->volume = oneShotVolCurve.Evaluate(rpmRatio) * masterVolume;
    // The random factor varies repeated blow-offs: a curve value of 1.0 gives a pitch between 0.85
    // and 1.2.
    s->pitch = oneShotPitchCurve.Evaluate(rpmRatio) * eng::Random::Range(0.85f, 1.2f);
    s->minDistance = m.minDistance;
    s->maxDistance = m.maxDistance;
    s->loop = false;
    s->outputAudioMixerGroup = outputGroup;
    s->Stop();
    // The comparison is strict: with the threshold at 0.8, a ratio of exactly 0.8 still plays the
    // short clip.
    s->clip = rpmRatio > longShotTreshold ? longShotClip : shortShotClip;
    s->Play();
    shotSource = s;
    shotSources.emplace_back(s);
}

void TurboCharger_mobile::Update() {
    Motorvoz_mobile* m = engineSound.get();
    if (!m) return;
    if (!m->isCameraNear) {
        DestruirFontes();
        return;
    }
    rpmRatio = motorvoz::razao(m->engineCurrentRPM, m->maxRPMLimit, limiteAvisado, *this);
    if (m->gasPedalPressing) {
        spooled = 1;
        // Creates the loop if it is absent, else moves it along its curves. CriarLoop already sets
        // volume and pitch from the same ratio, so with `setWhenCreated` false the creating frame
        // stops there.
        auto apply = [&](eng::Ref<eng::AudioSource>& fonte, const eng::AudioClip* clip, bool setWhenCreated) {
            if (!fonte) {
                fonte = CriarLoop(clip);
                if (!setWhenCreated) return;
            }
            if (eng::AudioSource* s = fonte.get()) {
                s->volume = chargerVolCurve.Evaluate(rpmRatio) * masterVolume;
                s->pitch = chargerPitchCurve.Evaluate(rpmRatio);
            }
        };
        // The master volume counts in the switch: a curve value of 0.9 at volume 0.5 gives 0.45,
        // which stays below 0.5 and keeps the whistle.
        if (m->maxRPMVolCurve.Evaluate(rpmRatio) * masterVolume < kTroca) {
            apply(loopSource, turboLoopClip, true);
            motorvoz::destruir(maxLoopSource);
        } else if (m->useRPMLimit) {
            apply(maxLoopSource, maxRpmLoopClip, false);
            motorvoz::destruir(loopSource);
        }
    } else {
        motorvoz::destruir(loopSource);
        motorvoz::destruir(maxLoopSource);
        // Clearing `spooled` limits this to one blow-off per release; without it every frame with
        // the pedal up would add another source.
        if (spooled == 1) {
            BlowOff();
            spooled = 0;
        }
    }
    // Finished sources are let go first and the emptied references erased afterwards, so the list
    // does not change size while it is walked.
    for (auto& s : shotSources)
        if (s && !s->isPlaying()) motorvoz::destruir(s);
    std::erase_if(shotSources, [](auto& s) { return !s; });
}
