/*
 * Plays a vehicle's engine as overlapping looks at one rev range: idle, low, medium and high
 * bands, each with its own source, blended by volume and pitch curves. FixedUpdate decides through
 * isCameraNear whether the listener is in range, and Update acts on that flag. In range, Update
 * derives rpmRatio and gasPedalValue, passes each band to Camada, and then runs the limiter and
 * the reverse sound. Sources are created on demand and can be destroyed when too quiet. Inicio
 * looks up the listener, without which the engine counts as out of range.
 */
#include "vehicle/Motorvoz.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "vehicle/MotorvozComum.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(Motorvoz, "Motorvoz")


void Motorvoz::reflect(eng::ComponentBuilder<Motorvoz>& r) {
    r.field("masterVolume", &Motorvoz::masterVolume)
        .field("audioMixer", &Motorvoz::audioMixer)
        .field("destroyAudioSources", &Motorvoz::destroyAudioSources)
        .field("engineCurrentRPM", &Motorvoz::engineCurrentRPM)
        .field("gasPedalPressing", &Motorvoz::gasPedalPressing)
        .field("gasPedalValue", &Motorvoz::gasPedalValue)
        .field("gasPedalValueSetting", &Motorvoz::gasPedalValueSetting)
        .field("gasPedalSimSpeed", &Motorvoz::gasPedalSimSpeed)
        .field("maxRPMLimit", &Motorvoz::maxRPMLimit)
        .field("dopplerLevel", &Motorvoz::dopplerLevel)
        .field("spatialBlend", &Motorvoz::spatialBlend)
        .field("pitchMultiplier", &Motorvoz::pitchMultiplier)
        .field("reverbZoneSetting", &Motorvoz::reverbZoneSetting)
        .field("optimisationLevel", &Motorvoz::optimisationLevel)
        .field("audioRolloffMode", &Motorvoz::audioRolloffMode)
        .field("minDistance", &Motorvoz::minDistance)
        .field("maxDistance", &Motorvoz::maxDistance)
        .field("isReversing", &Motorvoz::isReversing)
        .field("useRPMLimit", &Motorvoz::useRPMLimit)
        .field("enableReverseGear", &Motorvoz::enableReverseGear)
        .field("editClips", &Motorvoz::editClips)
        .field("editCurves", &Motorvoz::editCurves)
        .field("editSettings", &Motorvoz::editSettings)
        .field("showLimiter", &Motorvoz::showLimiter)
        .field("showReverse", &Motorvoz::showReverse)
        .field("showCurvesGrid", &Motorvoz::showCurvesGrid)
        .field("showPitchCurves", &Motorvoz::showPitchCurves)
        .field("showPitchOnCurves", &Motorvoz::showPitchOnCurves)
        .field("hideVolumeCurves", &Motorvoz::hideVolumeCurves)
        .field("debugInfo", &Motorvoz::debugInfo)
        .field("showCurrentRpm", &Motorvoz::showCurrentRpm)
        .field("showIdleRpm", &Motorvoz::showIdleRpm)
        .field("showLowRpm", &Motorvoz::showLowRpm)
        .field("showMediumRpm", &Motorvoz::showMediumRpm)
        .field("showHighRpm", &Motorvoz::showHighRpm)
        .field("carCurrentSpeed", &Motorvoz::carCurrentSpeed)
        .field("carMaxSpeed", &Motorvoz::carMaxSpeed)
        .field("isShifting", &Motorvoz::isShifting)
        .field("idleClip", &Motorvoz::idleClip)
        .field("idleVolCurve", &Motorvoz::idleVolCurve)
        .field("idlePitchCurve", &Motorvoz::idlePitchCurve)
        .field("lowOffClip", &Motorvoz::lowOffClip)
        .field("lowOnClip", &Motorvoz::lowOnClip)
        .field("lowVolCurve", &Motorvoz::lowVolCurve)
        .field("lowPitchCurve", &Motorvoz::lowPitchCurve)
        .field("medOffClip", &Motorvoz::medOffClip)
        .field("medOnClip", &Motorvoz::medOnClip)
        .field("medVolCurve", &Motorvoz::medVolCurve)
        .field("medPitchCurve", &Motorvoz::medPitchCurve)
        .field("highOffClip", &Motorvoz::highOffClip)
        .field("highOnClip", &Motorvoz::highOnClip)
        .field("highVolCurve", &Motorvoz::highVolCurve)
        .field("highPitchCurve", &Motorvoz::highPitchCurve)
        .field("maxRPMClip", &Motorvoz::maxRPMClip)
        .field("maxRPMVolCurve", &Motorvoz::maxRPMVolCurve)
        .field("reversingClip", &Motorvoz::reversingClip)
        .field("reversingVolCurve", &Motorvoz::reversingVolCurve)
        .field("reversingPitchCurve", &Motorvoz::reversingPitchCurve)
        .field("objAudioListner", &Motorvoz::objAudioListner)
        .field("isCameraNear", &Motorvoz::isCameraNear)
        .field("engineShakeSetting", &Motorvoz::engineShakeSetting)
        .field("shakeLenghtSetting", &Motorvoz::shakeLenghtSetting)
        .field("shakeLength", &Motorvoz::shakeLength)
        .field("shakeVolumeChange", &Motorvoz::shakeVolumeChange)
        .field("randomChance", &Motorvoz::randomChance)
        .field("rpmRatio", &Motorvoz::rpmRatio)
        .field("shakeProgress", &Motorvoz::shakeProgress)
        .field("idleSource", &Motorvoz::idleSource)
        .field("lowOnSource", &Motorvoz::lowOnSource)
        .field("lowOffSource", &Motorvoz::lowOffSource)
        .field("medOnSource", &Motorvoz::medOnSource)
        .field("medOffSource", &Motorvoz::medOffSource)
        .field("highOnSource", &Motorvoz::highOnSource)
        .field("highOffSource", &Motorvoz::highOffSource)
        .field("limiterSource", &Motorvoz::limiterSource)
        .field("reverseSource", &Motorvoz::reverseSource);
}

// The settings are gathered when a source is made. Camada later refreshes only volume and pitch,
// so a changed distance or mixer group reaches a band once its source is created again.
eng::AudioSource* Motorvoz::Criar(const eng::AudioClip* clip, float volume, float pitch) {
    motorvoz::ConfigFonte c;
    c.spatialBlend = spatialBlend;
    c.rolloff = audioRolloffMode;
    c.dopplerLevel = dopplerLevel;
    c.minDistance = minDistance;
    c.maxDistance = maxDistance;
    c.grupo = audioMixer;
    return motorvoz::criarFonte(gameObject(), clip, volume, pitch, c);
}

// Turns the wanted volume dip into a sine's centre and half-height, with the peak at full pedal.
// For shakeVolumeChange 0.4 the amplitude is 0.2 and the centre 0.8, so the pedal swings between
// 0.6 and 1.
void Motorvoz::ParametrosTremor() {
    shakeAmplitude = (1 - (1 - shakeVolumeChange)) * 0.5f;
    shakeCentre = 1 - shakeVolumeChange + shakeAmplitude;
    lastShakeVolumeChange = shakeVolumeChange;
}

// Prepares the state but creates no band source; that is left to Camada. It sets spatialBlend to 1
// whatever was configured, so sources made afterwards are fully positional.
void Motorvoz::Inicio() {
    spatialBlend = 1;
    startDelayMade = true;
    if (!objAudioListner) objAudioListner = motorvoz::ouvinteDoJogador();
    // Gives rpmRatio a real value before the first Update, since Tremor reads the previous ratio.
    rpmRatio = motorvoz::razao(engineCurrentRPM, maxRPMLimit, limiteAvisado, *this);
    if (eng::GameObject* ouvinte = objAudioListner.get()) {
        if (motorvoz::distancia(*ouvinte, gameObject()) <= maxDistance) {
            isCameraNear = true;
            AplicarReverb();
        } else {
            isCameraNear = false;
        }
    }
    ParametrosTremor();
}

// Waits one frame as long as Inicio has not run, and kStartDelay seconds on later enables. An idle
// source that exists after the wait means the sound is already running, so the setup is not
// repeated.
eng::Routine Motorvoz::Reativar() {
    if (startDelayMade) co_await eng::WaitSeconds{motorvoz::kStartDelay};
    else co_await eng::WaitFrame{};
    if (!idleSource) Inicio();
}

void Motorvoz::OnEnable() {
    StartCoroutine(Reativar());
    // OnDisable destroyed the zone but left appliedReverbPreset as it was, so FixedUpdate would
    // see no difference and not bring it back.
    AplicarReverb();
}

void Motorvoz::Start() { Inicio(); }
void Motorvoz::OnDisable() { DestruirFontes(); }

// Makes the object's reverb zone match the setting: added when missing, updated when present,
// removed for Off. Recording the preset lets FixedUpdate call this only after a change.
void Motorvoz::AplicarReverb() {
    auto* zona = GetComponent<eng::AudioReverbZone>();
    if (reverbZoneSetting != eng::AudioReverbPreset::Off) {
        if (!zona) zona = gameObject().AddComponent<eng::AudioReverbZone>();
        zona->reverbPreset = reverbZoneSetting;
    } else if (zona) {
        eng::Destroy(zona);
    }
    appliedReverbPreset = reverbZoneSetting;
}

void Motorvoz::DestruirFontes() {
    for (auto* f : {&idleSource, &lowOnSource, &lowOffSource, &medOnSource, &medOffSource, &highOnSource, &highOffSource})
        motorvoz::destruir(*f);
    if (useRPMLimit) motorvoz::destruir(limiterSource);
    if (enableReverseGear) motorvoz::destruir(reverseSource);
    if (auto* zona = GetComponent<eng::AudioReverbZone>()) eng::Destroy(zona);
}

// Runs the distance check in the physics step and leaves the result for Update. Without a listener
// the engine counts as far away, and the clean-up further down is skipped too.
void Motorvoz::FixedUpdate() {
    eng::GameObject* ouvinte = objAudioListner.get();
    if (!ouvinte) {
        isCameraNear = false;
        return;
    }
    // A listener exactly at maxDistance still counts as near, as in Inicio.
    if (motorvoz::distancia(*ouvinte, gameObject()) > maxDistance) {
        isCameraNear = false;
    } else {
        isCameraNear = true;
        // Arms the release again, so the next time the listener leaves, Update can free the
        // sources once more.
        sourcesReleased = false;
    }
    // Handles features switched off while running. The reverse source goes only if
    // destroyAudioSources is set, the limiter's in either case.
    if (!enableReverseGear && reverseSource && destroyAudioSources) motorvoz::destruir(reverseSource);
    if (!useRPMLimit && limiterSource) motorvoz::destruir(limiterSource);
    if (reverbZoneSetting != appliedReverbPreset) AplicarReverb();
}

// Moves the pedal a fraction of the remaining way to alvo. At 0.02 s and a speed of 10 the
// fraction is 0.2, so 0.5 heading for 1 becomes 0.6. The clamp to 1 stops a long frame from
// overshooting.
void Motorvoz::Pedal(float alvo) {
    const float t = std::clamp(eng::Time::deltaTime() * gasPedalSimSpeed, 0.0f, 1.0f);
    gasPedalValue += (alvo - gasPedalValue) * t;
}

// One frame of engine shake: it replaces the pedal value with a sine and wobbles the ratio around
// razaoReal by a tenth of the amplitude, for example 0.02 for an amplitude of 0.2.
void Motorvoz::Tremor(float razaoReal) {
    const float agora = eng::Time::time();
    const bool aleatorio = shakeLenghtSetting == ShakeLengthMode::Random;
    // In Random mode both frequencies are drawn afresh on every call, which makes the shake
    // irregular; otherwise both equal shakeLength.
    const float a = aleatorio ? static_cast<float>(eng::Random::Range(10, 100)) : shakeLength;
    const float b = aleatorio ? static_cast<float>(eng::Random::Range(10, 100)) : shakeLength;
    // Uses the ratio left by the previous frame, so it has to stay ahead of the assignment at the
    // end.
    gasPedalValue = shakeCentre + std::sin(agora * a * rpmRatio) * shakeAmplitude;
    shakenRpmRatio = razaoReal + std::sin(agora * b) * shakeAmplitude / 10;
    // The callers stop shaking once this reaches 1. With steps of 0.01 to 0.12 that takes roughly
    // 9 to 100 frames, so the length depends on frames rather than seconds.
    shakeProgress += eng::Random::Range(0.01f, 0.12f);
    rpmRatio = shakenRpmRatio;
}

// Updates one band, creating its source when needed. A band without a clip is skipped, so a
// template may leave bands out.
void Motorvoz::Camada(const Banda& b) {
    if (!b.clip) return;
    eng::Ref<eng::AudioSource>& fonte = *b.fonte;
    // The curve gives the band's loudness at these revolutions, and the pedal then splits it. With
    // a value of 0.8 and the pedal at 0.75, the on clip gets 0.6 and the off clip 0.2.
    const float curva = b.vol->Evaluate(rpmRatio) * masterVolume;
    const float volume = b.pedal * curva / b.divisor;
    const float pitch = b.pitch->Evaluate(rpmRatio) * pitchMultiplier;
    // The source is created only once the curve rises above optimisationLevel; fonte refers to the
    // member itself, so the new source is kept for later frames.
    if (!fonte && curva > optimisationLevel) fonte = Criar(b.clip, volume, pitch);
    eng::AudioSource* s = fonte.get();
    if (!s) return;
    s->volume = volume;
    s->pitch = pitch;
    if (destroyAudioSources && s->volume < optimisationLevel) motorvoz::destruir(fonte);
}

void Motorvoz::Update() {
    // Out of range, no band is computed. sourcesReleased makes the release happen once per
    // departure instead of every frame.
    if (!isCameraNear) {
        if (!sourcesReleased && destroyAudioSources) DestruirFontes();
        sourcesReleased = true;
        return;
    }

    // Revolutions and pedal.
    const float razaoReal = motorvoz::razao(engineCurrentRPM, maxRPMLimit, limiteAvisado, *this);
    // Here gasPedalValue is left alone, so whatever was set from outside decides the on and off
    // mix, and there is no shake.
    if (gasPedalValueSetting == GasPedalMode::NotSimulated) {
        rpmRatio = razaoReal;
    } else {
        // Picks up a shakeVolumeChange altered while running before Tremor uses the derived
        // values.
        if (lastShakeVolumeChange != shakeVolumeChange) ParametrosTremor();
        switch (engineShakeSetting) {
            case EngineShakeMode::Off:
                rpmRatio = razaoReal;
                Pedal(gasPedalPressing ? 1.0f : 0.0f);
                break;
            // Each press begins with a shake and settles into a full pedal once shakeProgress
            // reaches 1. Releasing resets the progress, so the next press shakes again.
            case EngineShakeMode::AllwaysOn:
                if (!gasPedalPressing) {
                    Pedal(0);
                    shakeProgress = 0;
                    rpmRatio = razaoReal;
                } else if (shakeProgress < 1) {
                    Tremor(razaoReal);
                } else {
                    Pedal(1);
                    rpmRatio = razaoReal;
                }
                break;
            case EngineShakeMode::Random:
                if (gasPedalPressing) {
                    // One draw decides the whole press. Zero means not drawn yet, which works
                    // because the range starts at 0.1. With randomChance 0.4, about a third of
                    // presses shake; at 0.1 or less none do.
                    if (pressDraw == 0) pressDraw = eng::Random::Range(0.1f, 1.0f);
                    if (pressDraw < randomChance && shakeProgress < 1) {
                        Tremor(razaoReal);
                    } else {
                        Pedal(1);
                        rpmRatio = razaoReal;
                    }
                } else {
                    // Clears the draw so that the next press gets its own.
                    pressDraw = 0;
                    rpmRatio = razaoReal;
                    shakeProgress = 0;
                    Pedal(0);
                }
                break;
        }
    }

    // Bands.
    const eng::AudioSource* limiter = limiterSource.get();
    // The limiter is updated after the bands, so this reads its volume from the previous frame.
    // While it is loud, only the high on band is divided down.
    const float divisorAlto = limiter && limiter->volume >= motorvoz::kLimiterAlto ? motorvoz::kDivisorAlto : 1;
    const float on = gasPedalValue, off = 1 - gasPedalValue;
    // Columns are source, clip, volume curve, pitch curve, pedal share and divisor. Idle has a
    // fixed share of 1, so the pedal does not affect it. On and off clips of a band use the same
    // curves, and their shares add up to 1.
    const Banda bandas[] = {
        {&idleSource, idleClip, &idleVolCurve, &idlePitchCurve, 1, 1},
        {&lowOnSource, lowOnClip, &lowVolCurve, &lowPitchCurve, on, 1},
        {&lowOffSource, lowOffClip, &lowVolCurve, &lowPitchCurve, off, 1},
        {&medOnSource, medOnClip, &medVolCurve, &medPitchCurve, on, 1},
        {&medOffSource, medOffClip, &medVolCurve, &medPitchCurve, off, 1},
        {&highOnSource, highOnClip, &highVolCurve, &highPitchCurve, on, divisorAlto},
        {&highOffSource, highOffClip, &highVolCurve, &highPitchCurve, off, 1},
    };
    for (const Banda& b : bandas) Camada(b);

    // Lets the shared limiter and reverse helpers create sources with this component's own
    // settings.
    auto criar = [this](const eng::AudioClip* clip, float volume, float pitch) { return Criar(clip, volume, pitch); };
    // The limiter's volume comes from its own curve and the master volume, with no pedal share.
    motorvoz::limitador(*this, limiterSource, rpmRatio, maxRPMVolCurve.Evaluate(rpmRatio) * masterVolume, criar);
    motorvoz::re(*this, reverseSource, rpmRatio, criar);
}
