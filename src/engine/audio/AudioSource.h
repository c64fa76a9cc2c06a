#pragma once
// A sound source on an object: the clip it plays and how (volume, pitch, loop, mute, 3D settings,
// output group). This is the state game code sets and reads; the audio system (AudioSystem.h) turns
// it into a voice of the mixer every frame and advances `time` by what was played.
//
// Play starts the clip from the beginning (or from `time`, when set after a Stop), Pause holds it,
// UnPause resumes a paused clip, Stop ends it and rewinds. Playing needs a clip and the source active
// and enabled; otherwise Play does nothing. Disabling the source (or its object) stops it; enabling
// it plays again when `playOnAwake` is set and a clip is there. A clip that does not loop stops at
// its end.
//
// 3D: with `spatialBlend` above 0 the volume falls with the distance to the listener between
// `minDistance` and `maxDistance` by `rolloffMode` (logarithmic: minDistance / distance; linear: to 0
// at maxDistance; custom: `customRolloffCurve` over distance / maxDistance, or when it has no keys a
// logarithmic fall that reaches 0 at maxDistance), and the sound pans towards the side it comes from,
// less the wider `spread` (degrees; 180 and more: no panning).
//
// PlayOneShot plays a clip over whatever the source is playing, without cutting it off. Each request
// is recorded (clip, volume scale, game time) so tests and scripts can see what was played; the
// source keeps the latest `kOneShotHistory` requests and counts all of them.
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Spectrum.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace eng {

class AudioSystem;
class VoiceHistory;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

template <>
struct EnumTraits<AudioRolloffMode> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"Logarithmic", 0}, {"Linear", 1}, {"Custom", 2}};
    }
};

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource, Component)

    struct OneShot {
        const AudioClip* clip = nullptr;
        float volumeScale = 1;
        double time = 0;  // game time of the request
    };
    static constexpr size_t kOneShotHistory = 32;

    AudioSource();
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    float volume = 1;  // 0..1
    float pitch = 1;   // 0..3
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0;  // 0: 2D, 1: fully 3D
    float spread = 0;        // degrees, 0..360
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    AnimationCurve customRolloffCurve;
    float dopplerLevel = 1;
    std::string outputAudioMixerGroup;  // group name in the scene's mixer; empty: straight to the listener
    float time = 0;                     // playback position in seconds

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const AudioClip* oneShotClip, float volumeScale = 1.0f);

    // The magnitude spectrum of what this source played last (its last 2 x out.size() samples of
    // `channel`, after its filters and volume): out.size() bins from 0 Hz to half the output rate.
    // The size must be a power of two from 64 to 8192. Silence while nothing is played.
    void GetSpectrumData(SpectrumData& out, int channel, FFTWindow window) const {
        if (out.source_ == this && out.channel_ == channel && system_ && out.frame_ == system_->frame()) return;
        spectrumRead(out, channel, window);
    }

    const std::deque<OneShot>& oneShots() const { return oneShots_; }
    int oneShotCount() const { return oneShotCount_; }
    void clearOneShots() { oneShots_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void spectrumRead(SpectrumData& out, int channel, FFTWindow window) const;
    // One voice of the mixer and what was last sent to it.
    struct Voice {
        int slot = -1;
        uint32_t serial = 0;
        const AudioClip* sentClip = nullptr;
        double position = 0;  // seconds into the clip, as the mixer plays it
    };
    struct ActiveShot {
        const AudioClip* clip = nullptr;
        float volumeScale = 1;
        Voice voice;
    };

    bool playing_ = false;
    bool paused_ = false;
    bool restart_ = false;   // Play asked for a start from `time`
    float sentTime_ = 0;     // `time` as the audio system left it (another value is a seek)
    Voice voice_;
    std::vector<ActiveShot> activeShots_;
    VoiceHistory* history_ = nullptr;  // owned by the audio system; made on the first spectrum read
    AudioSystem* system_ = nullptr;
    int oneShotCount_ = 0;
    std::string lastOneShot_;  // name of the latest one-shot clip, for scripts
    std::deque<OneShot> oneShots_;
};

}  // namespace eng
