/*
 * Turns the state of the sources into mixer commands once a frame and advances their playback
 * times. audio() first pushes commands left over from earlier frames, then picks the listener,
 * syncs each source with its voices, renders or drains the mixer, moves the times on and frees
 * what is finished. The mixer may run on the device's audio thread, so voices, histories and
 * run-time clips are retired first and let go only after the mixer has consumed the commands sent
 * before. Sources and listeners are held as plain pointers and unregister themselves.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDistortionFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// The comma expression is there to run registerSystem during static initialisation; the constant
// itself is not read.
[[maybe_unused]] const bool registered = (Engine::registerSystem(200, [](Engine& e) -> std::unique_ptr<EngineSystem> {
                                              return std::make_unique<AudioSystem>(e);
                                          }),
                                          true);

// std::clamp lets NaN through, so values set by scenes or game code are replaced here before they
// are clamped.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Volume factor for a source at distance d. maxD is never below minD, and when the two are equal
// the early returns keep the linear and custom formulas from dividing by zero.
float rolloff(const AudioSource& s, float d) {
    const float minD = std::max(finiteOr(s.minDistance, 1.0f), 1e-3f);
    const float maxD = std::max(finiteOr(s.maxDistance, 500.0f), minD);
    switch (s.rolloffMode) {
        // Beyond maxD the volume holds instead of reaching 0: with distances 1 and 500 it stays at
        // 0.002.
        case AudioRolloffMode::Logarithmic: return d <= minD ? 1.0f : minD / std::min(d, maxD);
        case AudioRolloffMode::Linear:
            if (d <= minD) return 1.0f;
            if (d >= maxD) return 0.0f;
            return (maxD - d) / (maxD - minD);
        case AudioRolloffMode::Custom:
            if (!s.customRolloffCurve.keys.empty()) return std::clamp(s.customRolloffCurve.Evaluate(d / maxD), 0.0f, 1.0f);
            if (d <= minD) return 1.0f;
            if (d >= maxD) return 0.0f;
            // The 1/d fall, shifted and scaled to be 1 at minD and 0 at maxD: with 1 and 5, d = 2
            // gives (0.5 - 0.2) / 0.8 = 0.375.
            return (minD / d - minD / maxD) / (1.0f - minD / maxD);
    }
    return 1.0f;
}

// Low-pass biquad coefficients (b0, b1, b2, a1, a2; a0 normalised to 1).
void lowPassCoeffs(float cutoff, float q, int rate, float* c) {
    // The cut-off must stay below half the sample rate for the filter to work. At 48000 Hz the
    // limit is 21600, so a setting of 22000 is lowered to that.
    const double fc = std::clamp(static_cast<double>(finiteOr(cutoff, 5000.0f)), 10.0, 0.45 * rate);
    const double qq = std::clamp(static_cast<double>(finiteOr(q, 1.0f)), 0.5, 10.0);
    const double w0 = 2 * std::numbers::pi * fc / rate;
    const double cw = std::cos(w0), alpha = std::sin(w0) / (2 * qq);
    const double a0 = 1 + alpha;
    c[0] = static_cast<float>((1 - cw) / 2 / a0);
    c[1] = static_cast<float>((1 - cw) / a0);
    c[2] = c[0];
    c[3] = static_cast<float>(-2 * cw / a0);
    c[4] = static_cast<float>((1 - alpha) / a0);
}

// 2 to the power 32: clip positions and steps are sent as fixed point, whole samples in the upper
// 32 bits and the fraction in the lower.
constexpr double kFixed = 4294967296.0;

}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), mixer_(std::make_unique<Mixer>(AudioOutput::rate())), mode_(AudioOutput::mode()) {
    freeVoices_.reserve(Mixer::kVoices);
    // Filled in descending order because takeVoice takes from the back, so voice 0 goes out first.
    for (int v = Mixer::kVoices - 1; v >= 0; --v) freeVoices_.push_back(v);
    if (mode_ == AudioOutputMode::Device) AudioOutput::attach(mixer_.get());
}

AudioSystem::~AudioSystem() {
    // Detaching comes first, so the audio thread has left the mixer before it is destroyed with
    // the other members.
    if (mode_ == AudioOutputMode::Device) AudioOutput::detach(mixer_.get());
    // Sources may outlive the system; with a null system_ their later calls skip it.
    for (AudioSource* s : sources_) {
        s->system_ = nullptr;
        s->history_ = nullptr;
    }
    for (AudioListener* l : listeners_) l->system_ = nullptr;
    for (auto& [size, cfg] : ffts_) kiss_fftr_free(cfg);
}

AudioSystem* AudioSystem::current() { return Engine::hasCurrent() ? Engine::current().system<AudioSystem>() : nullptr; }

int AudioSystem::outputSampleRate() {
    const AudioSystem* s = current();
    return s ? s->rate() : AudioOutput::rate();
}

void AudioSystem::SetGroupVolume(std::string_view group, float volume) {
    const float v = std::clamp(finiteOr(volume, 1.0f), 0.0f, 1.0f);
    if (auto it = groupVolumes_.find(group); it != groupVolumes_.end()) it->second = v;
    else groupVolumes_.emplace(std::string(group), v);
}

// A group whose volume was never set plays at full volume.
float AudioSystem::GroupVolume(std::string_view group) const {
    auto it = groupVolumes_.find(group);
    return it == groupVolumes_.end() ? 1.0f : it->second;
}

// Takes ownership. A clip that no source refers to at the end of a pass is collected, so the
// caller must give it to a source before then.
const AudioClip* AudioSystem::adoptClip(std::unique_ptr<AudioClip> clip) {
    runtimeClips_.push_back(std::move(clip));
    return runtimeClips_.back().get();
}

// ---------------------------------------------------------------- registration

void AudioSystem::add(AudioSource& s) {
    if (s.system_) return;
    s.system_ = this;
    sources_.push_back(&s);
}

// Hands back everything the source holds. The release commands go out before the history is
// retired, so the mixer has consumed them by the time the history is freed.
void AudioSystem::remove(AudioSource& s) {
    if (s.system_ != this) return;
    MixerCommand release;
    release.kind = MixerCommand::Kind::Release;
    auto let = [&](AudioSource::Voice& v) {
        if (v.slot < 0) return;
        release.voice = static_cast<uint16_t>(v.slot);
        send(release);
        releaseVoice(v.slot);
        v.slot = -1;
        v.sentClip = nullptr;
    };
    let(s.voice_);
    for (auto& shot : s.activeShots_) let(shot.voice);
    s.activeShots_.clear();
    if (s.history_) {
        auto it = std::find_if(histories_.begin(), histories_.end(), [&](auto& h) { return h.get() == s.history_; });
        if (it != histories_.end()) {
            retire({0, -1, std::move(*it), nullptr});
            histories_.erase(it);
        }
        s.history_ = nullptr;
    }
    // Cached spectra are found by the source's address, which a later source could be given again.
    std::erase_if(spectra_, [&](const CachedSpectrum& c) { return c.source == &s; });
    std::erase(sources_, &s);
    s.system_ = nullptr;
}

void AudioSystem::add(AudioListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
    l.system_ = this;
}

void AudioSystem::remove(AudioListener& l) { std::erase(listeners_, &l); }

// ---------------------------------------------------------------- commands and voices

void AudioSystem::send(const MixerCommand& c) {
    // Once a command waits, later ones must queue behind it; otherwise a release could overtake
    // the update sent before it.
    if (!waiting_.empty() || !mixer_->push(c)) waiting_.push_back(c);
}

int AudioSystem::takeVoice() {
    if (freeVoices_.empty()) {
        if (!warnedVoices_) log::warn("All {} voices of the mixer are in use; further sounds stay silent", Mixer::kVoices);
        warnedVoices_ = true;
        return -1;
    }
    const int v = freeVoices_.back();
    freeVoices_.pop_back();
    return v;
}

// The slot does not become free at once; freeRetired returns it when the mixer has caught up.
void AudioSystem::releaseVoice(int slot) { retire({0, slot, nullptr, nullptr}); }

// With 100 commands pushed and 3 waiting, `after` becomes 103, and the entry is kept until the
// mixer has consumed that many.
void AudioSystem::retire(Retired r) {
    // Everything sent so far, waiting commands included, must have reached the mixer first.
    r.after = mixer_->pushed() + waiting_.size();
    retired_.push_back(std::move(r));
}

// Erasing an entry destroys the clip or history it owns; a voice number goes back to the free
// list.
void AudioSystem::freeRetired() {
    const uint64_t done = mixer_->consumed();
    if (!waiting_.empty()) return;
    std::erase_if(retired_, [&](Retired& r) {
        if (r.after > done) return false;
        if (r.voice >= 0) freeVoices_.push_back(r.voice);
        return true;
    });
}

// ---------------------------------------------------------------- the frame's pass

AudioSystem::Listener AudioSystem::listener() const {
    Listener out;
    const AudioListener* best = nullptr;
    // The list follows the order of enabling, so the lowest serial is searched for to get creation
    // order.
    for (const AudioListener* l : listeners_)
        if (l->isActiveAndEnabled() && (!best || l->serial() < best->serial())) best = l;
    if (best) {
        out.present = true;
        out.position = best->transform().position();
        out.right = best->transform().right();
    }
    return out;
}

// Works out the parameters shared by the source's voices once, then sends one update per voice, or
// releases those with nothing left to play.
void AudioSystem::syncSource(AudioSource& s, const Listener& l) {
    // A paused source counts as live and keeps its voice, sent with playing false, so it can go on
    // from the same position.
    const bool live = (s.playing_ || s.paused_) && s.isActiveAndEnabled();
    // Samples are decoded only when something renders them (a device, a file, a test's sink).
    const bool rendering = sink_ || mode_ != AudioOutputMode::None;
    auto samplesOf = [rendering](const AudioClip* c) { return rendering ? c->data() : c->shape(); };
    const AudioSamples* samples = live && s.clip ? samplesOf(s.clip) : nullptr;
    // A voice or one-shot still held must go on to the code below even without samples, to be
    // released there.
    if (!samples && s.voice_.slot < 0 && s.activeShots_.empty()) return;

    // Gains: volume, mute, output group, distance and side.
    float volume = s.mute ? 0.0f : std::clamp(finiteOr(s.volume, 0.0f), 0.0f, 1.0f);
    if (!s.outputAudioMixerGroup.empty()) {
        volume *= GroupVolume(s.outputAudioMixerGroup);
        // Master scales the other groups too, but must not be applied twice to itself. A source
        // without a group bypasses both.
        if (s.outputAudioMixerGroup != "Master") volume *= GroupVolume("Master");
    }
    const float blend = std::clamp(finiteOr(s.spatialBlend, 0.0f), 0.0f, 1.0f);
    float attenuation = 1, pan = 0;
    if (l.present && blend > 0) {
        const Vec3 d = s.transform().position() - l.position;
        const float dist = glm::length(d);
        attenuation = rolloff(s, dist);
        // Right at the listener there is no direction, and dividing by a distance near 0 could
        // give NaN, so the sound stays centred.
        if (dist > 1e-4f) pan = glm::dot(d / dist, l.right);
    }
    // Half the spread in radians: its cosine keeps the full pan at 0 degrees, about 0.71 of it at
    // 90 and none at 180.
    const float spreadAngle = std::clamp(finiteOr(s.spread, 0.0f), 0.0f, 360.0f) * std::numbers::pi_v<float> / 360.0f;
    const float p = std::clamp(pan * blend * std::cos(spreadAngle), -1.0f, 1.0f);
    // Mixes the 2D and 3D volumes: an attenuation of 0.25 at a blend of 0.5 gives a factor of
    // 0.625.
    const float g = volume * (1 + (attenuation - 1) * blend);
    // Only the far side is turned down: p = 0.4 gives 0.6 g on the left and g on the right.
    const float gains[2] = {g * (1 - std::max(p, 0.0f)), g * (1 + std::min(p, 0.0f))};
    const float pitch = std::clamp(finiteOr(s.pitch, 1.0f), 0.0f, 3.0f);

    // Filters on the source's object, in their order there.
    VoiceParams base;
    auto* lp = s.GetComponent<AudioLowPassFilter>();
    auto* dist = s.GetComponent<AudioDistortionFilter>();
    if (lp && lp->isActiveAndEnabled()) {
        base.lowPass = true;
        lowPassCoeffs(lp->cutoffFrequency, lp->lowpassResonanceQ, rate(), base.lowPassCoeffs);
    }
    if (dist && dist->isActiveAndEnabled()) {
        const float level = std::clamp(finiteOr(dist->distortionLevel, 0.0f), 0.0f, 0.99f);
        base.distortion = level > 0;
        // The drive grows steeply near level 1, where it would divide by zero, hence the limit of
        // 0.99: level 0.5 gives 2, 0.99 gives 198.
        base.drive = 2 * level / (1 - level);
        base.distortionFirst = base.lowPass && dist->serial() < lp->serial();
    }
    base.gain[0] = gains[0];
    base.gain[1] = gains[1];
    base.volume = volume;

    // Sends the full parameters of one voice. The serial goes up only for a newly taken voice, a
    // restart, a seek or another clip; otherwise it stays, and the position is the one advance()
    // reached.
    auto update = [&](AudioSource::Voice& v, const AudioSamples* data, const AudioClip* clip, bool playing, bool loop,
                      float scale, VoiceHistory* history, bool restart, double from) {
        if (v.slot < 0) {
            v.slot = takeVoice();
            // Without a free voice the sound is skipped and tried again next pass. The source's
            // clip then comes in at its current `time`, which moves on meanwhile.
            if (v.slot < 0) return;
            restart = true;
        }
        if (restart || clip != v.sentClip) {
            ++v.serial;
            v.position = from;
        }
        v.sentClip = clip;
        MixerCommand c;
        c.voice = static_cast<uint16_t>(v.slot);
        c.params = base;
        c.params.clip = data;
        c.params.history = history;
        c.params.gain[0] *= scale;
        c.params.gain[1] *= scale;
        // Clip samples per output sample: a 24000 Hz clip at pitch 1 on a 48000 Hz output steps by
        // 0.5, sent as 2147483648.
        c.params.step = static_cast<uint64_t>(pitch * data->rate / rate() * kFixed);
        c.params.startSerial = v.serial;
        c.params.startPos = static_cast<uint64_t>(std::max(0.0, v.position) * data->rate * kFixed);
        c.params.playing = playing;
        c.params.loop = loop;
        send(c);
    };
    auto let = [&](AudioSource::Voice& v) {
        if (v.slot < 0) return;
        MixerCommand c;
        c.kind = MixerCommand::Kind::Release;
        c.voice = static_cast<uint16_t>(v.slot);
        send(c);
        // Called after the release is sent, so the retirement also waits for that command.
        releaseVoice(v.slot);
        v.slot = -1;
        v.sentClip = nullptr;
    };

    if (samples) {
        // advance() leaves both times equal, so a difference means that `time` was set from
        // outside, which counts as a seek.
        const bool seek = s.restart_ || s.time != s.sentTime_;
        update(s.voice_, samples, s.clip, s.playing_, s.loop, 1.0f, s.history_, seek, s.time);
    } else {
        let(s.voice_);
    }
    s.restart_ = false;

    for (size_t i = 0; i < s.activeShots_.size();) {
        auto& shot = s.activeShots_[i];
        const AudioSamples* data = shot.clip && s.isActiveAndEnabled() ? samplesOf(shot.clip) : nullptr;
        if (!data) {
            let(shot.voice);
            // The next entry moves into place i, so the index is not raised.
            s.activeShots_.erase(s.activeShots_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // One-shots share the source's gains, pitch and filters but never loop, go on while the
        // source is paused, and get no history, so they do not show in its spectrum.
        update(shot.voice, data, shot.clip, true, false, std::max(finiteOr(shot.volumeScale, 0.0f), 0.0f), nullptr,
               shot.voice.slot < 0, 0.0);
        ++i;
    }
}

// Tracks playback by calculation, without asking the mixer, so clips also progress and end when
// nothing is rendered.
void AudioSystem::advance(AudioSource& s, double seconds) {
    const double pitch = std::clamp(finiteOr(s.pitch, 1.0f), 0.0f, 3.0f);
    if (s.playing_ && s.clip) {
        const double length = s.clip->length();
        double t = static_cast<double>(s.time) + seconds * pitch;
        if (t >= length) {
            // A 2 s loop at 1.9 s that advances 0.3 s goes on at 0.2 s. A clip of length 0 ends
            // even when looping, which also avoids fmod by zero.
            if (s.loop && length > 0) {
                t = std::fmod(t, length);
            } else {
                s.playing_ = false;
                t = 0;
            }
        }
        s.time = static_cast<float>(t);
        s.voice_.position = t;
    }
    // Copied after the rounding to float, so the exact comparison in syncSource does not mistake
    // rounding for a seek.
    s.sentTime_ = s.time;
    for (auto& shot : s.activeShots_) {
        if (!shot.clip) continue;
        shot.voice.position += seconds * pitch;
        if (shot.voice.position >= shot.clip->length()) shot.clip = nullptr;  // let go on the next pass
    }
}

void AudioSystem::collectRuntimeClips() {
    // Few run-time clips (the player's songs), so each is looked for among the sources.
    auto held = [&](const AudioClip* clip) {
        for (const AudioSource* s : sources_) {
            // sentClip counts as well: a voice may still be playing a clip that the source has
            // already replaced.
            if (s->clip == clip || s->voice_.sentClip == clip) return true;
            for (auto& shot : s->activeShots_)
                if (shot.clip == clip || shot.voice.sentClip == clip) return true;
        }
        return false;
    };
    for (size_t i = 0; i < runtimeClips_.size();) {
        if (held(runtimeClips_[i].get())) {
            ++i;
            continue;
        }
        // Retired rather than deleted, because commands that point to its samples may not have
        // been consumed yet.
        retire({0, -1, nullptr, std::move(runtimeClips_[i])});
        runtimeClips_.erase(runtimeClips_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioSystem::audio(float) {
    while (!waiting_.empty()) {
        if (!mixer_->push(waiting_.front())) break;
        waiting_.erase(waiting_.begin());
    }
    const double dt = std::max(0.0f, engine_.time().unscaledDeltaTime);
    // The fraction of a frame is carried over so that no time is lost: 0.0167 s at 48000 Hz is
    // 801.6 frames, of which 801 are rendered now and 0.6 is kept.
    const double exact = frameCarry_ + dt * rate();
    const int frames = static_cast<int>(std::floor(exact));
    frameCarry_ = exact - frames;

    const Listener l = listener();
    for (size_t i = 0; i < sources_.size(); ++i) syncSource(*sources_[i], l);

    AudioSink* sink = sink_ ? sink_ : (mode_ == AudioOutputMode::File ? AudioOutput::fileSink() : nullptr);
    if (sink) {
        renderBuffer_.resize(static_cast<size_t>(frames) * Mixer::kOutChannels);
        mixer_->render(renderBuffer_.data(), frames);
        sink->write(renderBuffer_.data(), frames);
    } else if (mode_ != AudioOutputMode::Device) {
        // Commands must be consumed even with no output, or nothing retired would ever be freed.
        // With a device the audio thread does this.
        mixer_->drain();
    }

    // Taken from the whole frames rather than from dt, so the times match what was rendered.
    const double seconds = static_cast<double>(frames) / rate();
    for (AudioSource* s : sources_) advance(*s, seconds);
    collectRuntimeClips();
    freeRetired();
}

// ---------------------------------------------------------------- spectrum

kiss_fftr_state* AudioSystem::fftFor(int size) {
    // One FFT setup is kept per size and freed with the system.
    if (auto it = ffts_.find(size); it != ffts_.end()) return it->second;
    kiss_fftr_cfg cfg = kiss_fftr_alloc(size, 0, nullptr, nullptr);
    ffts_.emplace(size, cfg);
    return cfg;
}

void AudioSystem::spectrum(const AudioSource& s, SpectrumData& out, int channel, FFTWindow) {
    const int n = out.size();
    // n & (n - 1) is 0 for a power of two: 64 & 63 is 0, while 96 & 95 is 64.
    if (n < 64 || n > 8192 || (n & (n - 1)) != 0) {
        if (!warnedSpectrum_) log::error("A spectrum read needs a power of two from 64 to 8192 bins, not {}", n);
        warnedSpectrum_ = true;
        std::fill(out.values_.begin(), out.values_.end(), 0.0f);
        out.stamp_ = 0;
        return;
    }
    channel = std::clamp(channel, 0, 1);
    // A new history reaches the mixer with the source's next update, so sound played before that
    // is not in it.
    if (!s.history_) {
        histories_.push_back(std::make_unique<VoiceHistory>(2));
        const_cast<AudioSource&>(s).history_ = histories_.back().get();
    }
    auto it = std::find_if(spectra_.begin(), spectra_.end(),
                           [&](const CachedSpectrum& c) { return c.source == &s && c.size == n && c.channel == channel; });
    if (it == spectra_.end()) {
        spectra_.push_back({&s, n, channel, -1, 0, std::vector<float>(static_cast<size_t>(n), 0.0f)});
        it = spectra_.end() - 1;
    }
    CachedSpectrum& c = *it;
    const int64_t frame = engine_.time().frameCount;
    // Computed once per frame for each source, size and channel; further reads share the values.
    if (c.frame != frame) {
        c.frame = frame;
        const bool sounding = s.playing_ && s.voice_.slot >= 0;
        if (!sounding) {
            // Silence after silence keeps its stamp, so readers need not copy again. A new entry
            // has stamp 0 and must still be given one.
            const bool wasSilent = c.stamp != 0 && std::all_of(c.values.begin(), c.values.end(), [](float v) { return v == 0; });
            std::fill(c.values.begin(), c.values.end(), 0.0f);
            if (!wasSilent) c.stamp = nextStamp_++;
        } else {
            const int size = 2 * n;
            fftIn_.resize(static_cast<size_t>(size));
            // The transform yields n + 1 complex bins, so 2n + 2 floats; the last bin, at half the
            // output rate, is not used.
            fftOut_.resize(static_cast<size_t>(size) + 2);
            s.history_->read(channel, fftIn_.data(), size);
            kiss_fftr(fftFor(size), fftIn_.data(), reinterpret_cast<kiss_fft_cpx*>(fftOut_.data()));
            // Over 2n samples a sine of amplitude 1 that falls exactly on a bin has magnitude n,
            // so it comes out as 1.
            const float scale = 1.0f / static_cast<float>(n);
            for (int k = 0; k < n; ++k) {
                const float re = fftOut_[static_cast<size_t>(2 * k)], im = fftOut_[static_cast<size_t>(2 * k + 1)];
                c.values[static_cast<size_t>(k)] = std::sqrt(re * re + im * im) * scale;
            }
            c.stamp = nextStamp_++;
        }
    }
    // The stamp identifies the contents, so a reader that already has these values skips the copy.
    if (out.stamp_ != c.stamp) {
        std::copy(c.values.begin(), c.values.end(), out.values_.begin());
        out.stamp_ = c.stamp;
    }
}

}  // namespace eng
