#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioSource, "AudioSource")

void AudioSource::reflect(ComponentBuilder<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("rolloffMode", &AudioSource::rolloffMode)
        .field("dopplerLevel", &AudioSource::dopplerLevel)
        .field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .field("time", &AudioSource::time)
        .field("isPlaying", &AudioSource::playing_)
        .field("isPaused", &AudioSource::paused_)
        .field("oneShotCount", &AudioSource::oneShotCount_)
        .field("lastOneShot", &AudioSource::lastOneShot_);
    r.method("Play", &AudioSource::Play)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause)
        .method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    if (!paused_ && playing_) time = 0;  // playing again restarts the clip
    playing_ = true;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time = 0;
}

void AudioSource::PlayOneShot(const AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip || !isActiveAndEnabled()) return;
    oneShots_.push_back({oneShotClip, volumeScale, Engine::hasCurrent() ? Time::timeAsDouble() : 0.0});
    if (oneShots_.size() > kOneShotHistory) oneShots_.pop_front();
    ++oneShotCount_;
    lastOneShot_ = oneShotClip->name();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
