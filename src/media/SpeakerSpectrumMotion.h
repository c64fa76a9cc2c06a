#pragma once
// A loudspeaker cone that pumps with the music while the realistic-speaker option is on. Every second
// frame it reads the spectrum of the selected music source (`som`: 1 or 2, the mixer's first or second
// music source), finds the strongest band in the low range (by default 1 to 301 Hz in 3 Hz bands,
// each weighted by the crossover curve at the frequency accepted before it), and offsets its own
// object from its rest position by a sine whose amplitude follows that band's level and whose rate
// follows its frequency. It moves nothing else and changes no sound.
//
// The shared instance is the analyser enabled last (a weak handle, empty once it is destroyed).
// DefinirSom and DefinirAltoFalanteRealista set every live analyser at once, so all cones of a car
// follow the same choice. Without a mixer in the scene an analyser reads nothing and keeps still.
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Spectrum.h"
#include "engine/core/Component.h"

class SpeakerSpectrumMotion : public eng::Component {
    ENG_COMPONENT(SpeakerSpectrumMotion, eng::Component)

    SpeakerSpectrumMotion();

    int nSamples = 0;  // spectrum bins: a power of two from 64 to 8192, set in the scene
    float excursion = 0.001f;
    int samplesLength = 100;
    float fidelity = 3;
    eng::AnimationCurve crossover;
    float minFreq = 1;
    float maxFreq = 300;
    bool debugExtra = false;
    bool batidaFrenteTras = true;
    bool batidaCimaBaixo = false;

    eng::Ref<eng::Transform> speaker;
    eng::Ref<eng::AudioSource> sistemaSom1, sistemaSom2;
    int som = 0;
    bool altoFalanteRealista = false;
    eng::SpectrumData spectrum;
    float nyquistFrequency = 0;
    float peakFrequency = 0;
    float peakValue = 0;
    eng::Vec3 basePosition{0, 0, 0};
    int intervaloFrames = 2;

    static SpeakerSpectrumMotion* Instance() { return instance_.get(); }
    static void DefinirSom(int som);
    static void DefinirAltoFalanteRealista(bool ligado);

    // The mean spectrum level between two frequencies (Hz); refreshes the spectrum first while the
    // option is on.
    float BandAverage(float low, float high);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    eng::AudioSource* fonteAnalisada() const;
    float MediaDaBanda(const eng::AudioSource* fonte, float low, float high);
    static eng::Ref<SpeakerSpectrumMotion> instance_;
};
