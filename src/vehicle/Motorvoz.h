#pragma once
// The full engine sound by revolutions. Like the light variant (Motorvoz_mobile.h) it cross-fades
// looped recordings by curves of the revolutions ratio, and besides it splits the low, medium and
// high bands into on-load and off-load clips blended by a gas-pedal value, which it can simulate
// (following the pedal at `gasPedalSimSpeed`) and shake for a rough, revving engine; it can also put
// a reverb zone on its object. The game's roar objects carry the light variant; this one serves roar
// objects made with off-load recordings.
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

class Motorvoz : public eng::Component {
    ENG_COMPONENT(Motorvoz, eng::Component)

    enum class GasPedalMode { Simulated, NotSimulated };
    enum class EngineShakeMode { Off, Random, AllwaysOn };
    enum class ShakeLengthMode { Fix, Random };

    float masterVolume = 1;
    std::string audioMixer;
    bool destroyAudioSources = true;
    float engineCurrentRPM = 0;
    bool gasPedalPressing = false;
    float gasPedalValue = 1;
    GasPedalMode gasPedalValueSetting = GasPedalMode::Simulated;
    float gasPedalSimSpeed = 5.5f;
    float maxRPMLimit = 7000;
    float dopplerLevel = 1;
    float spatialBlend = 1;
    float pitchMultiplier = 1;
    eng::AudioReverbPreset reverbZoneSetting = eng::AudioReverbPreset::Off;
    float optimisationLevel = 0.01f;
    eng::AudioRolloffMode audioRolloffMode = eng::AudioRolloffMode::Custom;
    float minDistance = 1;
    float maxDistance = 50;
    bool isReversing = false;
    bool useRPMLimit = true;
    bool enableReverseGear = true;
    // Editor display only.
    bool editClips = false, editCurves = false, editSettings = false, showLimiter = false, showReverse = false,
         showCurvesGrid = true, showPitchCurves = false, showPitchOnCurves = false, hideVolumeCurves = false,
         debugInfo = false, showCurrentRpm = false, showIdleRpm = true, showLowRpm = true, showMediumRpm = true,
         showHighRpm = true;
    float carCurrentSpeed = 1;
    float carMaxSpeed = 250;
    bool isShifting = false;
    const eng::AudioClip* idleClip = nullptr;
    eng::AnimationCurve idleVolCurve, idlePitchCurve;
    const eng::AudioClip* lowOffClip = nullptr;
    const eng::AudioClip* lowOnClip = nullptr;
    eng::AnimationCurve lowVolCurve, lowPitchCurve;
    const eng::AudioClip* medOffClip = nullptr;
    const eng::AudioClip* medOnClip = nullptr;
    eng::AnimationCurve medVolCurve, medPitchCurve;
    const eng::AudioClip* highOffClip = nullptr;
    const eng::AudioClip* highOnClip = nullptr;
    eng::AnimationCurve highVolCurve, highPitchCurve;
    const eng::AudioClip* maxRPMClip = nullptr;
    eng::AnimationCurve maxRPMVolCurve;
    const eng::AudioClip* reversingClip = nullptr;
    eng::AnimationCurve reversingVolCurve, reversingPitchCurve;
    eng::Ref<eng::GameObject> objAudioListner;
    bool isCameraNear = false;
    EngineShakeMode engineShakeSetting = EngineShakeMode::Off;
    ShakeLengthMode shakeLenghtSetting = ShakeLengthMode::Fix;
    float shakeLength = 50;
    float shakeVolumeChange = 0.35f;
    float randomChance = 0.5f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    float razaoRPM() const { return rpmRatio; }

private:
    struct Banda {
        eng::Ref<eng::AudioSource>* fonte;
        const eng::AudioClip* clip;
        const eng::AnimationCurve* vol;
        const eng::AnimationCurve* pitch;
        float pedal;    // factor on the volume
        float divisor;  // the high on-load layer drops while the limiter is loud
    };
    void Inicio();
    eng::Routine Reativar();
    void ParametrosTremor();
    void AplicarReverb();
    void DestruirFontes();
    void Pedal(float alvo);
    void Tremor(float razaoReal);
    void Camada(const Banda& b);
    eng::AudioSource* Criar(const eng::AudioClip* clip, float volume, float pitch);

    eng::Ref<eng::AudioSource> idleSource, lowOnSource, lowOffSource, medOnSource, medOffSource, highOnSource, highOffSource,
        limiterSource, reverseSource;
    float rpmRatio = 0;
    float shakenRpmRatio = 0;
    float lastShakeVolumeChange = 0, shakeAmplitude = 0, shakeCentre = 0, shakeProgress = 0, pressDraw = 0;
    bool startDelayMade = false;
    bool sourcesReleased = false;
    eng::AudioReverbPreset appliedReverbPreset = eng::AudioReverbPreset::Off;
    bool limiteAvisado = false;
};

template <>
struct eng::EnumTraits<Motorvoz::GasPedalMode> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Simulated", 0}, {"NotSimulated", 1}}; }
};
template <>
struct eng::EnumTraits<Motorvoz::EngineShakeMode> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Off", 0}, {"Random", 1}, {"AllwaysOn", 2}}; }
};
template <>
struct eng::EnumTraits<Motorvoz::ShakeLengthMode> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Fix", 0}, {"Random", 1}}; }
};
