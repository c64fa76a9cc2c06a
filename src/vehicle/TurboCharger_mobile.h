#pragma once
// The turbo sound add-on on the first child of each engine-roar variant, below the roar's light
// engine sound (Motorvoz_mobile). While the gas pedal is pressed it plays a looping whistle whose
// volume and pitch follow curves of the revolutions ratio, switching to a second loop where the
// engine's limiter curve (times `masterVolume`) reaches 0.5; when the pedal is released it plays a
// one-shot blow-off, long above `longShotTreshold`, else short. Blow-offs of quick releases overlap;
// each is let go when it has finished. The car switches the turbo by activating this object and
// writes `masterVolume` from the stored engine-roar volume. Out of the listener's range every turbo
// source is let go at once.
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

class Motorvoz_mobile;

class TurboCharger_mobile : public eng::Component {
    ENG_COMPONENT(TurboCharger_mobile, eng::Component)

    float masterVolume = 1.0f;
    std::string audioMixer;  // output group; empty: the engine sound's
    const eng::AudioClip* turboLoopClip = nullptr;
    const eng::AudioClip* maxRpmLoopClip = nullptr;
    eng::AnimationCurve chargerVolCurve, chargerPitchCurve;
    float longShotTreshold = 0.8f;
    const eng::AudioClip* longShotClip = nullptr;
    const eng::AudioClip* shortShotClip = nullptr;
    eng::AnimationCurve oneShotVolCurve, oneShotPitchCurve;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Blow-offs still playing (tests).
    int blowOffsPlaying() const;

private:
    void Inicio();
    eng::Routine Reativar();
    void DestruirFontes();
    eng::AudioSource* CriarLoop(const eng::AudioClip* clip);
    void BlowOff();

    eng::Ref<Motorvoz_mobile> engineSound;
    float rpmRatio = 0;
    std::string outputGroup;
    eng::Ref<eng::AudioSource> loopSource, maxLoopSource;
    eng::Ref<eng::AudioSource> shotSource;               // the latest blow-off
    std::vector<eng::Ref<eng::AudioSource>> shotSources;  // every blow-off still playing
    int spooled = 0;
    bool startDelayMade = false;
    bool limiteAvisado = false;
};
