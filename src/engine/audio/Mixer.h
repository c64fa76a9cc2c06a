#pragma once
// The mixer: renders every playing voice into an interleaved stereo float buffer at the output rate.
// It runs on the audio thread (or on the game thread for an offline render) and touches nothing but
// its own voices and the clip samples they point at: no allocation, no lock, no file access. The game
// thread changes voices only through commands (MixerCommand) pushed into a lock-free queue; each
// command carries the whole state of one voice, so a command that has to wait loses nothing.
//
// A voice reads its clip with linear interpolation at `step` clip frames per output frame (clip rate
// over output rate, times pitch), runs its low-pass and distortion filters, keeps what it produced
// (after filters and volume) in its history ring when it has one (spectrum reads), and adds it to the
// output with per-channel gains. Gain changes, starts and stops are ramped over a few milliseconds so
// that no click is heard.
#include "engine/audio/SpscQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// Decoded PCM: interleaved float samples in -1..1.
struct AudioSamples {
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
    std::vector<float> data;
};

// The last output samples of one voice, per channel (at most two), for spectrum reads. Written by the
// mixer, read by the game thread; entries are atomics so a read that meets a write sees old or new
// samples, never a torn value.
class VoiceHistory {
public:
    static constexpr int kFrames = 32768;  // per channel; a power of two
    explicit VoiceHistory(int channels);
    int channels() const { return channels_; }
    // Mixer side: `frames` frames of `stride` interleaved channels, times `gain`.
    void write(const float* samples, int frames, int stride, float gain);
    // Game side: the last `n` samples of `channel` (n <= kFrames / 2), oldest first.
    void read(int channel, float* out, int n) const;

private:
    int channels_;
    std::unique_ptr<std::atomic<float>[]> ring_;
    std::atomic<uint64_t> written_{0};
};

struct VoiceParams {
    const AudioSamples* clip = nullptr;
    VoiceHistory* history = nullptr;
    uint64_t step = 0;          // clip frames per output frame, 32.32 fixed point
    float gain[2] = {0, 0};     // per output channel, volume included
    float volume = 0;           // the source volume alone (what the history keeps)
    uint32_t startSerial = 0;   // a new value restarts the voice at startPos
    uint64_t startPos = 0;      // clip frames, 32.32 fixed point
    bool playing = false;       // false: held (paused or stopped)
    bool loop = false;
    bool lowPass = false;
    float lowPassCoeffs[5] = {1, 0, 0, 0, 0};  // b0, b1, b2, a1, a2 (a0 = 1)
    bool distortion = false;
    float drive = 0;            // distortion: y = (1 + drive) x / (1 + drive |x|)
    bool distortionFirst = false;
};

struct MixerCommand {
    enum class Kind : uint8_t { Update, Release };
    Kind kind = Kind::Update;
    uint16_t voice = 0;
    VoiceParams params;
};

class Mixer {
public:
    static constexpr int kVoices = 512;
    static constexpr int kBlock = 1024;   // frames rendered per inner pass
    static constexpr int kRamp = 256;     // frames of a gain ramp
    static constexpr int kOutChannels = 2;

    explicit Mixer(int rate);
    int rate() const { return rate_; }

    // Game thread. False when the queue is full (push the command again later).
    bool push(const MixerCommand& c);
    uint64_t pushed() const { return pushed_; }
    // How many commands the mixer has taken and finished rendering with: nothing they replaced is read
    // any more.
    uint64_t consumed() const { return consumed_.load(std::memory_order_acquire); }

    // Audio thread: takes the waiting commands, then writes `frames` stereo frames to `out`.
    void render(float* out, int frames);
    // Takes the waiting commands without rendering (no output attached).
    void drain();

    // Test helpers (same thread as render).
    bool voiceActive(int v) const { return voices_[static_cast<size_t>(v)].active; }

private:
    struct Voice {
        VoiceParams p;
        bool active = false;
        bool releasing = false;   // fading out, then inactive
        bool sounding = false;    // producing sound (playing, or fading out)
        bool ended = false;       // a non-looping clip ran out
        uint64_t pos = 0;
        uint32_t serial = 0;
        float cur[2] = {0, 0};    // gains reached so far
        float z[2][2] = {};       // low-pass state per channel
    };
    uint64_t take();
    void apply(const MixerCommand& c);
    void renderVoice(Voice& v, float* out, int frames);
    int resample(Voice& v, float* dst, int frames, int oc);

    int rate_;
    std::array<Voice, kVoices> voices_{};
    std::vector<float> tmp_;
    SpscQueue<MixerCommand, 4096> queue_;
    uint64_t pushed_ = 0;
    std::atomic<uint64_t> consumed_{0};
};

}  // namespace eng
