#pragma once
// The light engine sound that every engine-roar variant of a car carries. It builds the roar from
// looped recordings of the engine held at fixed revolutions (idle, low, medium, high, the rev limiter
// and reversing): every frame it turns the revolutions into a ratio of `maxRPMLimit`, reads each
// layer's volume and pitch off its curves at that ratio and cross-fades the layers by them. A layer
// owns an audio source only while its curve volume is above `optimisationLevel` and only while the
// listener is within `maxDistance` (measured on the physics step); far away every source is let go
// once. The inputs (revolutions, speed, reversing) are written from outside every frame: by the
// revolutions feed while driving, by the test bench in the workshop.
//
// The reversing layer reads its curves at the speed over 55 while it plays, without the pitch
// multiplier. A missing clip silences its layer; a missing limiter or reversing clip also clears
// `useRPMLimit` or `enableReverseGear` for good.
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

class Motorvoz_mobile : public eng::Component {
    ENG_COMPONENT(Motorvoz_mobile, eng::Component)

    Motorvoz_mobile();

    float masterVolume = 1.0f;
    std::string audioMixer;  // output group of every created source; empty: none
    bool destroyAudioSources = true;
    float engineCurrentRPM = 0;
    float maxRPMLimit = 7000;
    float dopplerLevel = 1;
    float spatialBlend = 1;
    float pitchMultiplier = 1;
    float optimisationLevel = 0.01f;
    eng::AudioRolloffMode audioRolloffMode = eng::AudioRolloffMode::Custom;
    float minDistance = 1;
    float maxDistance = 50;
    bool isReversing = false;
    bool useRPMLimit = true;
    bool enableReverseGear = false;
    float carCurrentSpeed = 0;
    float carMaxSpeed = 0;
    bool isShifting = false;
    bool gasPedalPressing = false;
    const eng::AudioClip* idleClip = nullptr;
    eng::AnimationCurve idleVolCurve, idlePitchCurve;
    const eng::AudioClip* lowOnClip = nullptr;
    eng::AnimationCurve lowVolCurve, lowPitchCurve;
    const eng::AudioClip* medOnClip = nullptr;
    eng::AnimationCurve medVolCurve, medPitchCurve;
    const eng::AudioClip* highOnClip = nullptr;
    eng::AnimationCurve highVolCurve, highPitchCurve;
    const eng::AudioClip* maxRPMClip = nullptr;
    eng::AnimationCurve maxRPMVolCurve;
    const eng::AudioClip* reversingClip = nullptr;
    eng::AnimationCurve reversingVolCurve, reversingPitchCurve;
    eng::Ref<eng::GameObject> objAudioListner;
    bool isCameraNear = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Read by tests and the add-ons.
    float razaoRPM() const { return rpmRatio; }
    eng::AudioSource* limiterSourceAtual() const { return limiterSource.get(); }

private:
    void Inicio();
    eng::Routine Reativar();
    void DestruirFontes();
    void Camada(eng::Ref<eng::AudioSource>& fonte, const eng::AudioClip* clip, const eng::AnimationCurve& vol,
                const eng::AnimationCurve& pitch, float divisor);
    eng::AudioSource* Criar(const eng::AudioClip* clip, float volume, float pitch);

    eng::Ref<eng::AudioSource> idleSource, lowOnSource, medOnSource, highOnSource, limiterSource, reverseSource;
    float rpmRatio = 0;
    bool startDelayMade = false;  // the 0.15 s wait of the re-enable routine, made at start-up
    bool sourcesReleased = false;
    bool limiteAvisado = false;
};
