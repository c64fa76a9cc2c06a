#pragma once
// A sound source on an object: the clip it plays and how (volume, pitch, loop, mute, 3D settings,
// output group). This is the state game code sets and reads; the mixer that renders the sound reads
// the same state.
//
// Play starts the clip from the beginning (or from `time`, when set after a Stop), Pause holds it,
// UnPause resumes a paused clip, Stop ends it and rewinds. Playing needs a clip and the source active
// and enabled; otherwise Play does nothing. Disabling the source (or its object) stops it; enabling
// it plays again when `playOnAwake` is set and a clip is there.
//
// PlayOneShot plays a clip over whatever the source is playing, without cutting it off. Each request
// is recorded (clip, volume scale, game time) so tests and scripts can see what was played; the
// source keeps the latest `kOneShotHistory` requests and counts all of them.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <deque>
#include <string>

namespace eng {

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

    const AudioClip* clip = nullptr;
    float volume = 1;  // 0..1
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0;  // 0: 2D, 1: fully 3D
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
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

    const std::deque<OneShot>& oneShots() const { return oneShots_; }
    int oneShotCount() const { return oneShotCount_; }
    void clearOneShots() { oneShots_.clear(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    int oneShotCount_ = 0;
    std::string lastOneShot_;  // name of the latest one-shot clip, for scripts
    std::deque<OneShot> oneShots_;
};

}  // namespace eng
