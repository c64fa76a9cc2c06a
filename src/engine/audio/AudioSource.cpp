/*
 * Keeps a source's play state as flags, times and lists; playing, pausing and stopping send
 * nothing to the mixer. The audio system reads this state on its pass each frame, starts or
 * releases voices to match, and moves `time` on. A source joins the system when constructed and
 * leaves it when destroyed.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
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
        .field("spread", &AudioSource::spread)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("rolloffMode", &AudioSource::rolloffMode)
        .field("customRolloffCurve", &AudioSource::customRolloffCurve)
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

AudioSource::AudioSource() {
    if (Engine::hasCurrent())
        if (auto* sys = Engine::current().system<AudioSystem>()) sys->add(*this);
}

AudioSource::~AudioSource() {
    if (system_) system_->remove(*this);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // A paused source resumes where it was held, with neither `time` nor restart_ touched. After a
    // Stop, `time` keeps what was set since.
    if (!paused_ && playing_) time = 0;  // playing again restarts the clip
    if (!paused_) restart_ = true;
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
    // Kept equal to `time`, so the rewind does not look like a seek.
    sentTime_ = 0;
    // The entries stay in the list because they may still hold voices; syncSource releases those
    // and then erases them.
    for (ActiveShot& s : activeShots_) s.clip = nullptr;  // the audio system lets their voices go
}

void AudioSource::PlayOneShot(const AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip || !isActiveAndEnabled()) return;
    // This record is for inspection; the entry added to activeShots_ below is the one that sounds.
    oneShots_.push_back({oneShotClip, volumeScale, Engine::hasCurrent() ? Time::timeAsDouble() : 0.0});
    if (oneShots_.size() > kOneShotHistory) oneShots_.pop_front();
    ++oneShotCount_;
    lastOneShot_ = oneShotClip->name();
    activeShots_.push_back({oneShotClip, volumeScale, {}});
}

void AudioSource::spectrumRead(SpectrumData& out, int channel, FFTWindow window) const {
    if (!system_) return;
    system_->spectrum(*this, out, channel, window);
    // GetSpectrumData compares these three values to skip a repeated read within the frame.
    out.source_ = this;
    out.channel_ = channel;
    out.frame_ = system_->frame();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // This clears system_, so the destructor does not remove the source again.
    if (system_) system_->remove(*this);
}

}  // namespace eng
