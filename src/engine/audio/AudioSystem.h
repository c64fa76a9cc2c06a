#pragma once
// The engine's audio service, one per engine. Every frame, in the frame's audio pass, it turns each
// audio source's state into a voice of its mixer (clip samples, position, pitch as a rate step, gains
// from volume, mute, output group, 3D distance and pan against the listener, the low-pass and
// distortion filters on the source's object), hands the changes to the mixer through its command
// queue, and advances each source's `time` by the frame's duration (a clip that does not loop stops at
// its end). Where the sound goes is the process's choice (AudioOutput.h): with the device, the audio
// thread renders; with a file (or a test's sink), the frame renders its own duration here; with none,
// nothing is rendered.
//
// Output groups: a source names its group (`outputAudioMixerGroup`); each group has a volume (1 until
// set), and the group "Master" scales every named group besides itself.
//
// Spectra are computed once per frame per source, size and channel, and copied into the reader's
// SpectrumData only when it does not already hold that result.
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Spectrum.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct kiss_fftr_state;

namespace eng {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // The current engine's audio system; nullptr without an engine.
    static AudioSystem* current();
    // The output sample rate of the current engine (48000 without one).
    static int outputSampleRate();

    int rate() const { return mixer_->rate(); }
    int64_t frame() const { return engine_.time().frameCount; }
    Mixer& mixer() { return *mixer_; }

    // Renders each frame's sound into `sink` (nullptr: back to the process's output). For tests.
    void setSink(AudioSink* sink) { sink_ = sink; }

    void SetGroupVolume(std::string_view group, float volume);
    float GroupVolume(std::string_view group) const;

    // Takes a clip made at run time; it is released once no audio source holds it any more.
    const AudioClip* adoptClip(std::unique_ptr<AudioClip> clip);
    size_t runtimeClipCount() const { return runtimeClips_.size(); }

    void audio(float dt) override;

    // Used by the components.
    void add(AudioSource& s);
    void remove(AudioSource& s);
    void add(AudioListener& l);
    void remove(AudioListener& l);
    void spectrum(const AudioSource& s, SpectrumData& out, int channel, FFTWindow window);
    // Voices in use (a test and benchmark figure).
    int voicesInUse() const { return static_cast<int>(Mixer::kVoices - freeVoices_.size()); }

private:
    struct Retired {
        uint64_t after = 0;  // free once the mixer consumed this many commands
        int voice = -1;
        std::unique_ptr<VoiceHistory> history;
        std::unique_ptr<AudioClip> clip;
    };
    struct Listener {
        bool present = false;
        Vec3 position{0, 0, 0};
        Vec3 right{1, 0, 0};
    };
    struct CachedSpectrum {
        const AudioSource* source = nullptr;
        int size = 0;
        int channel = 0;
        int64_t frame = -1;
        uint64_t stamp = 0;
        std::vector<float> values;
    };

    void send(const MixerCommand& c);
    int takeVoice();
    void releaseVoice(int slot);
    void retire(Retired r);
    void syncSource(AudioSource& s, const Listener& l);
    Listener listener() const;
    void advance(AudioSource& s, double seconds);
    void collectRuntimeClips();
    void freeRetired();
    kiss_fftr_state* fftFor(int size);

    Engine& engine_;
    std::unique_ptr<Mixer> mixer_;
    AudioOutputMode mode_;
    AudioSink* sink_ = nullptr;
    std::vector<float> renderBuffer_;
    double frameCarry_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<int> freeVoices_;
    std::vector<MixerCommand> waiting_;  // commands the full queue did not take yet
    std::vector<Retired> retired_;
    std::vector<std::unique_ptr<VoiceHistory>> histories_;
    std::vector<std::unique_ptr<AudioClip>> runtimeClips_;
    std::map<std::string, float, std::less<>> groupVolumes_;
    std::vector<CachedSpectrum> spectra_;
    std::map<int, kiss_fftr_state*> ffts_;
    std::vector<float> fftIn_;
    std::vector<float> fftOut_;  // complex pairs
    uint64_t nextStamp_ = 1;
    bool warnedVoices_ = false;
    bool warnedSpectrum_ = false;
};

}  // namespace eng
