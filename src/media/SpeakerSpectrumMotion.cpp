/*
 * Moves a speaker to the music. On every intervaloFrames-th frame it scans the spectrum in bands
 * for a peak, then offsets the object from its rest position by a sine driven by that peak. The
 * analysed source depends on som and altoFalanteRealista, which OnEnable loads and the static
 * setters push to the instances in the scene. Start must run before Update, since it fetches the
 * sources, sizes the spectrum and records the rest position.
 */
#include "media/SpeakerSpectrumMotion.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/SaveController.h"
#include "media/MixerControllerSOM.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(SpeakerSpectrumMotion, "SpeakerSpectrumMotion")

eng::Ref<SpeakerSpectrumMotion> SpeakerSpectrumMotion::instance_;

void SpeakerSpectrumMotion::reflect(eng::ComponentBuilder<SpeakerSpectrumMotion>& r) {
    r.field("nSamples", &SpeakerSpectrumMotion::nSamples)
        .field("excursion", &SpeakerSpectrumMotion::excursion)
        .field("samplesLength", &SpeakerSpectrumMotion::samplesLength)
        .field("fidelity", &SpeakerSpectrumMotion::fidelity)
        .field("crossover", &SpeakerSpectrumMotion::crossover)
        .field("minFreq", &SpeakerSpectrumMotion::minFreq)
        .field("maxFreq", &SpeakerSpectrumMotion::maxFreq)
        .field("debugExtra", &SpeakerSpectrumMotion::debugExtra)
        .field("batidaFrenteTras", &SpeakerSpectrumMotion::batidaFrenteTras)
        .field("batidaCimaBaixo", &SpeakerSpectrumMotion::batidaCimaBaixo)
        .field("speaker", &SpeakerSpectrumMotion::speaker)
        .field("sistemaSom1", &SpeakerSpectrumMotion::sistemaSom1)
        .field("sistemaSom2", &SpeakerSpectrumMotion::sistemaSom2)
        .field("som", &SpeakerSpectrumMotion::som)
        .field("altoFalanteRealista", &SpeakerSpectrumMotion::altoFalanteRealista)
        .field("nyquistFrequency", &SpeakerSpectrumMotion::nyquistFrequency)
        .field("peakFrequency", &SpeakerSpectrumMotion::peakFrequency)
        .field("peakValue", &SpeakerSpectrumMotion::peakValue)
        .field("basePosition", &SpeakerSpectrumMotion::basePosition)
        .field("intervaloFrames", &SpeakerSpectrumMotion::intervaloFrames);
}

SpeakerSpectrumMotion::SpeakerSpectrumMotion()
    : crossover({{0, 1, 0, 0}, {0.8f, 1, 0, 0}, {1, 0, 0, 0}}) {}

// Reaches the components found at this moment and does not write the preference; one enabled later
// takes its value from the store in OnEnable.
void SpeakerSpectrumMotion::DefinirSom(int valor) {
    if (!eng::Engine::hasCurrent()) return;
    for (auto* s : eng::FindObjectsOfType<SpeakerSpectrumMotion>()) s->som = valor;
}

void SpeakerSpectrumMotion::DefinirAltoFalanteRealista(bool ligado) {
    if (!eng::Engine::hasCurrent()) return;
    for (auto* s : eng::FindObjectsOfType<SpeakerSpectrumMotion>()) s->altoFalanteRealista = ligado;
}

void SpeakerSpectrumMotion::OnEnable() {
    instance_ = this;
    // With nothing stored the number is 2, which selects sistemaSom2.
    som = eng::prefs().GetInt("numPlayerMusica", 2);
    SaveController* save = SaveController::Instance();
    // Without a SaveController the motion stays off.
    altoFalanteRealista = save && save->GetAltoFalanteRealista();
}

void SpeakerSpectrumMotion::Start() {
    // Each size is tested on its own, so a mixer with a single source still fills sistemaSom1 and
    // leaves sistemaSom2 as it was.
    if (MixerControllerSOM* mixer = MixerControllerSOM::Instance()) {
        if (mixer->musicaAudioSources.size() > 0) sistemaSom1 = mixer->musicaAudioSources[0];
        if (mixer->musicaAudioSources.size() > 1) sistemaSom2 = mixer->musicaAudioSources[1];
    }
    speaker = &transform();
    spectrum = eng::SpectrumData(nSamples);
    // Half the output rate is the top of the spectrum: 48000 gives 24000, so 1024 bins would each
    // cover about 23.4 Hz.
    nyquistFrequency = static_cast<float>(eng::AudioSystem::outputSampleRate() / 2);
    // Every offset is taken from this position, so the swings never add up to a drift.
    basePosition = transform().localPosition();
}

// Null means nothing to analyse: the realistic mode is off, or som is neither 1 nor 2.
eng::AudioSource* SpeakerSpectrumMotion::fonteAnalisada() const {
    if (!altoFalanteRealista) return nullptr;
    if (som == 1) return sistemaSom1.get();
    if (som == 2) return sistemaSom2.get();
    return nullptr;
}

float SpeakerSpectrumMotion::BandAverage(float low, float high) { return MediaDaBanda(fonteAnalisada(), low, high); }

// Averages the bins that the band touches, both ends included. With 1024 bins up to 24000 Hz, a
// band of 100 to 200 Hz starts at bin 4 (4.27 rounded down) and ends at bin 8 (8.53), so five bins
// are averaged.
float SpeakerSpectrumMotion::MediaDaBanda(const eng::AudioSource* fonte, float low, float high) {
    if (fonte) fonte->GetSpectrumData(spectrum, 0, eng::FFTWindow::Rectangular);
    const int n = spectrum.size();
    // Both values are needed to turn a frequency into a bin, and the second is a divisor. The
    // negated test also stops a NaN.
    if (n <= 0 || !(nyquistFrequency > 0)) return 0;
    low = std::clamp(low, 20.0f, nyquistFrequency);
    // Raising high to at least low turns a reversed band into a single-frequency one.
    high = std::clamp(high, low, nyquistFrequency);
    // A band that reaches the top of the spectrum ends at its last bin.
    const int first = std::clamp(static_cast<int>(std::floor(low * static_cast<float>(n) / nyquistFrequency)), 0, n - 1);
    // A high equal to the Nyquist frequency would give index n, one past the end, so 1024 becomes
    // 1023. The lower limit of first keeps at least one bin in the band, so the divisor below is
    // never 0.
    const int last = std::clamp(static_cast<int>(std::floor(high * static_cast<float>(n) / nyquistFrequency)), first, n - 1);
    float sum = 0;
    for (int i = first; i <= last; ++i) sum += spectrum[i];
    return sum / static_cast<float>(last - first + 1);
}

void SpeakerSpectrumMotion::Update() {
    // The interval is tested first because a remainder by 0 is not allowed. An interval of 3 lets
    // frames 3, 6 and 9 through.
    if (intervaloFrames <= 0 || eng::Time::frameCount() % intervaloFrames != 0 || !altoFalanteRealista) return;
    peakFrequency = 0;
    peakValue = 0;
    // The source is looked up once for the whole analysis; each band reads its spectrum again.
    const eng::AudioSource* fonte = fonteAnalisada();
    for (int i = 0; i < samplesLength; ++i) {
        // Bands lie side by side, each fidelity wide: with minFreq 20 and fidelity 10 they run 20
        // to 30, 30 to 40 and so on.
        const float low = minFreq + fidelity * static_cast<float>(i);
        const float high = low + fidelity;
        if (MediaDaBanda(fonte, low, high) > peakValue) {
            peakValue = MediaDaBanda(fonte, low, high) * crossover.Evaluate(peakFrequency / maxFreq);
            peakFrequency = (low + high) / 2;
        }
    }
    // The swing is at most peakValue times excursion either way: 0.1 and 0.5 give 0.05. When no
    // band rose above 0, both peak values are still 0 and the speaker returns to its rest
    // position.
    const float d = peakValue * excursion * std::sin(eng::Time::time() * peakFrequency);
    eng::Transform* t = speaker.get();
    if (!t) return;
    // Each write sets the whole position from the base, so with both flags on the second one
    // replaces the first and only z moves.
    if (batidaFrenteTras) t->setLocalPosition({basePosition.x, basePosition.y - d, basePosition.z});
    if (batidaCimaBaixo) t->setLocalPosition({basePosition.x, basePosition.y, basePosition.z - d});
}

void SpeakerSpectrumMotion::CheckContent(std::vector<std::string>& problems) const {
    // A power of two has one bit set, so n & (n - 1) clears it to 0: 1024 & 1023 is 0, while 1000
    // & 999 is 992. The range tests come first and rule out 0, which would pass the bit test.
    if (nSamples < 64 || nSamples > 8192 || (nSamples & (nSamples - 1)) != 0)
        problems.push_back("nSamples " + std::to_string(nSamples) + " is not a power of two from 64 to 8192");
}
