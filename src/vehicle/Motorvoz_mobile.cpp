/*
 * Mixes an engine roar from six looping layers whose volume and pitch are read from curves. Inicio
 * finds the listener and the first ratio; FixedUpdate then keeps isCameraNear up to date, and that
 * flag decides whether Update plays the layers or releases them. Update runs four layers through
 * Camada and the limiter and reversing layers through shared templates, all of which create their
 * sources through Criar. An empty source reference means the layer is not sounding, and a later
 * Update makes it again once its curve is loud enough.
 */
#include "vehicle/Motorvoz_mobile.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "vehicle/MotorvozComum.h"

ENG_REGISTER_COMPONENT(Motorvoz_mobile, "Motorvoz_mobile")


void Motorvoz_mobile::reflect(eng::ComponentBuilder<Motorvoz_mobile>& r) {
    // Besides the settings, the list exposes private running state: the ratio, the released flag
    // and the six source references. startDelayMade and limiteAvisado are not in it.
    r.field("masterVolume", &Motorvoz_mobile::masterVolume)
        .field("audioMixer", &Motorvoz_mobile::audioMixer)
        .field("destroyAudioSources", &Motorvoz_mobile::destroyAudioSources)
        .field("engineCurrentRPM", &Motorvoz_mobile::engineCurrentRPM)
        .field("maxRPMLimit", &Motorvoz_mobile::maxRPMLimit)
        .field("dopplerLevel", &Motorvoz_mobile::dopplerLevel)
        .field("spatialBlend", &Motorvoz_mobile::spatialBlend)
        .field("pitchMultiplier", &Motorvoz_mobile::pitchMultiplier)
        .field("optimisationLevel", &Motorvoz_mobile::optimisationLevel)
        .field("audioRolloffMode", &Motorvoz_mobile::audioRolloffMode)
        .field("minDistance", &Motorvoz_mobile::minDistance)
        .field("maxDistance", &Motorvoz_mobile::maxDistance)
        .field("isReversing", &Motorvoz_mobile::isReversing)
        .field("useRPMLimit", &Motorvoz_mobile::useRPMLimit)
        .field("enableReverseGear", &Motorvoz_mobile::enableReverseGear)
        .field("carCurrentSpeed", &Motorvoz_mobile::carCurrentSpeed)
        .field("carMaxSpeed", &Motorvoz_mobile::carMaxSpeed)
        .field("isShifting", &Motorvoz_mobile::isShifting)
        .field("gasPedalPressing", &Motorvoz_mobile::gasPedalPressing)
        .field("idleClip", &Motorvoz_mobile::idleClip)
        .field("idleVolCurve", &Motorvoz_mobile::idleVolCurve)
        .field("idlePitchCurve", &Motorvoz_mobile::idlePitchCurve)
        .field("lowOnClip", &Motorvoz_mobile::lowOnClip)
        .field("lowVolCurve", &Motorvoz_mobile::lowVolCurve)
        .field("lowPitchCurve", &Motorvoz_mobile::lowPitchCurve)
        .field("medOnClip", &Motorvoz_mobile::medOnClip)
        .field("medVolCurve", &Motorvoz_mobile::medVolCurve)
        .field("medPitchCurve", &Motorvoz_mobile::medPitchCurve)
        .field("highOnClip", &Motorvoz_mobile::highOnClip)
        .field("highVolCurve", &Motorvoz_mobile::highVolCurve)
        .field("highPitchCurve", &Motorvoz_mobile::highPitchCurve)
        .field("maxRPMClip", &Motorvoz_mobile::maxRPMClip)
        .field("maxRPMVolCurve", &Motorvoz_mobile::maxRPMVolCurve)
        .field("reversingClip", &Motorvoz_mobile::reversingClip)
        .field("reversingVolCurve", &Motorvoz_mobile::reversingVolCurve)
        .field("reversingPitchCurve", &Motorvoz_mobile::reversingPitchCurve)
        .field("objAudioListner", &Motorvoz_mobile::objAudioListner)
        .field("isCameraNear", &Motorvoz_mobile::isCameraNear)
        .field("rpmRatio", &Motorvoz_mobile::rpmRatio)
        .field("sourcesReleased", &Motorvoz_mobile::sourcesReleased)
        .field("idleSource", &Motorvoz_mobile::idleSource)
        .field("lowOnSource", &Motorvoz_mobile::lowOnSource)
        .field("medOnSource", &Motorvoz_mobile::medOnSource)
        .field("highOnSource", &Motorvoz_mobile::highOnSource)
        .field("limiterSource", &Motorvoz_mobile::limiterSource)
        .field("reverseSource", &Motorvoz_mobile::reverseSource);
}

Motorvoz_mobile::Motorvoz_mobile() = default;

eng::AudioSource* Motorvoz_mobile::Criar(const eng::AudioClip* clip, float volume, float pitch) {
    motorvoz::ConfigFonte c;
    c.spatialBlend = spatialBlend;
    c.rolloff = audioRolloffMode;
    c.dopplerLevel = dopplerLevel;
    c.minDistance = minDistance;
    c.maxDistance = maxDistance;
    c.grupo = audioMixer;
    // This replaces the struct's default spread of 0, while loop keeps its default of true, so
    // each layer repeats until it is destroyed.
    c.spread = 180;
    return motorvoz::criarFonte(gameObject(), clip, volume, pitch, c);
}

// Called by Start, and by Reativar when there is no idle source. It only ever raises isCameraNear,
// so that Update can play before the next physics step; clearing the flag is left to FixedUpdate.
void Motorvoz_mobile::Inicio() {
    // This overrides whatever blend was set on the component, and Criar reads it for each new
    // source.
    spatialBlend = 1;
    startDelayMade = true;
    if (!objAudioListner) objAudioListner = motorvoz::ouvinteDoJogador();
    rpmRatio = motorvoz::razao(engineCurrentRPM, maxRPMLimit, limiteAvisado, *this);
    if (eng::GameObject* ouvinte = objAudioListner.get())
        if (motorvoz::distancia(*ouvinte, gameObject()) <= maxDistance) isCameraNear = true;
}

eng::Routine Motorvoz_mobile::Reativar() {
    // Inicio sets startDelayMade, so a routine that begins before the first Inicio waits one frame
    // and later ones wait 0.15 s.
    if (startDelayMade) co_await eng::WaitSeconds{motorvoz::kStartDelay};
    else co_await eng::WaitFrame{};
    // An idle source made during the wait shows that Update is already playing, so the setup is
    // not repeated.
    if (!idleSource) Inicio();
}

void Motorvoz_mobile::OnEnable() { StartCoroutine(Reativar()); }

void Motorvoz_mobile::Start() { Inicio(); }

void Motorvoz_mobile::OnDisable() { DestruirFontes(); }

void Motorvoz_mobile::DestruirFontes() {
    motorvoz::destruir(idleSource);
    motorvoz::destruir(lowOnSource);
    motorvoz::destruir(medOnSource);
    motorvoz::destruir(highOnSource);
    // With either flag off, its source is not touched here; FixedUpdate destroys such a leftover
    // while there is a listener.
    if (useRPMLimit) motorvoz::destruir(limiterSource);
    if (enableReverseGear) motorvoz::destruir(reverseSource);
}

void Motorvoz_mobile::FixedUpdate() {
    eng::GameObject* ouvinte = objAudioListner.get();
    // Without a listener isCameraNear keeps its last value, and the two clean-up lines at the end
    // are not reached.
    if (!ouvinte) return;
    if (motorvoz::distancia(*ouvinte, gameObject()) > maxDistance) {
        isCameraNear = false;
    } else {
        isCameraNear = true;
        // Coming back into range rearms the release, so the next time the listener leaves, Update
        // destroys the sources again.
        sourcesReleased = false;
    }
    if (!enableReverseGear && reverseSource) motorvoz::destruir(reverseSource);
    if (!useRPMLimit && limiterSource) motorvoz::destruir(limiterSource);
}

void Motorvoz_mobile::Camada(eng::Ref<eng::AudioSource>& fonte, const eng::AudioClip* clip, const eng::AnimationCurve& vol,
                             const eng::AnimationCurve& pitch, float divisor) {
    if (!clip) return;
    // The test uses the volume before the divisor. With a curve value of 0.66, master volume 1 and
    // divisor 3.3, 0.66 passes the threshold of 0.01 and the source starts at 0.2.
    if (!fonte && vol.Evaluate(rpmRatio) * masterVolume > optimisationLevel)
        fonte = Criar(clip, vol.Evaluate(rpmRatio) * masterVolume / divisor, pitch.Evaluate(rpmRatio) * pitchMultiplier);
    eng::AudioSource* s = fonte.get();
    if (!s) return;
    s->volume = vol.Evaluate(rpmRatio) * masterVolume / divisor;
    s->pitch = pitch.Evaluate(rpmRatio) * pitchMultiplier;
    // Both threshold tests are strict, so with divisor 1 a volume of exactly 0.01 neither creates
    // a source nor destroys one. With destroyAudioSources off, a quiet source is kept and goes on
    // following its curves.
    if (destroyAudioSources && s->volume < optimisationLevel) motorvoz::destruir(fonte);
}

void Motorvoz_mobile::Update() {
    // While the listener is far the ratio is not refreshed either, so razaoRPM returns the last
    // value from when it was near.
    if (!isCameraNear) {
        if (!sourcesReleased) DestruirFontes();
        sourcesReleased = true;
        return;
    }
    rpmRatio = motorvoz::razao(engineCurrentRPM, maxRPMLimit, limiteAvisado, *this);

    Camada(idleSource, idleClip, idleVolCurve, idlePitchCurve, 1);
    Camada(lowOnSource, lowOnClip, lowVolCurve, lowPitchCurve, 1);
    Camada(medOnSource, medOnClip, medVolCurve, medPitchCurve, 1);
    // The limiter layer is updated further down, so the high layer reacts to the limiter volume
    // left by the previous Update.
    const eng::AudioSource* limiter = limiterSource.get();
    Camada(highOnSource, highOnClip, highVolCurve, highPitchCurve, limiter && limiter->volume >= motorvoz::kLimiterAlto ? motorvoz::kDivisorAlto : 1);

    // Below the threshold the light variant brings the limiter down to its curve without the master volume.
    auto criar = [this](const eng::AudioClip* clip, float volume, float pitch) { return Criar(clip, volume, pitch); };
    // With a curve value of 0.008 and master volume 0.5, the volume of 0.004 is under the
    // threshold of 0.01: an existing source is capped at 0.008, then destroyed if
    // destroyAudioSources is set.
    motorvoz::limitador(*this, limiterSource, rpmRatio, maxRPMVolCurve.Evaluate(rpmRatio), criar);
    // The threshold is tested at the revolutions ratio even while the layer plays, so low
    // revolutions can end it whatever the speed.
    motorvoz::re(*this, reverseSource, rpmRatio, criar);
}
