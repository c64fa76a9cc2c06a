/*
 * Turns queued voice commands into clamped stereo blocks. `render` first empties the queue through
 * `take` and `apply`, which rewrite the voice table, then passes each sounding voice through
 * `resample`, the filters, its history and `accumulate`. All voices share the one scratch buffer
 * `tmp_`, so each is finished before the next starts. Voice state belongs to the consuming thread;
 * only the queue, the history rings and the consumed count cross threads.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// One clip frame in 32.32 fixed point: a 24000 Hz clip at 48000 Hz output and normal pitch steps
// by half of this.
constexpr uint64_t kOne = uint64_t{1} << 32;
constexpr uint64_t kFracMask = kOne - 1;
// The fraction of a 32.32 position as a float in [0, 1), through a signed 32-bit value (one
// instruction to convert, where an unsigned or 64-bit one takes several).
inline float fraction(uint64_t pos) {
    // Dropping the lowest bit leaves 31 bits, so the signed value cannot be negative. Half a frame
    // is 2^31, shifted to 2^30, times 2^-31 gives 0.5.
    return static_cast<float>(static_cast<int32_t>((pos & kFracMask) >> 1)) * (1.0f / 2147483648.0f);
}

// Filters one channel of the interleaved buffer in place. The two state values in `z` carry over
// between blocks; losing them would put a jump at each block border.
void lowPass(float* t, int n, int oc, int ch, const float* c, float (&z)[2]) {
    const float b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    float z1 = z[0], z2 = z[1];
    for (int j = 0; j < n; ++j) {
        float& x = t[j * oc + ch];
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        x = y;
    }
    // Keep the state out of the denormal range once the input has gone quiet.
    z[0] = std::fabs(z1) < 1e-20f ? 0.0f : z1;
    z[1] = std::fabs(z2) < 1e-20f ? 0.0f : z2;
}

// `count` is in samples, not frames. Full scale stays at full scale while quieter samples rise:
// with drive 1, 0.5 becomes 1 / 1.5 = 0.67 and 1 stays 1.
void distort(float* t, int count, float drive) {
    const float k = drive;
    for (int j = 0; j < count; ++j) t[j] = (1 + k) * t[j] / (1 + k * std::fabs(t[j]));
}

// out (stereo) += t (oc channels) with gains ramped from g0 to g1 over `ramp` frames.
void accumulate(float* out, const float* t, int n, int oc, const float* g0, const float* g1, int ramp) {
    // The first frame gets g0 itself, and frames after the ramp use g1 directly, so rounding from
    // the repeated additions does not persist. From 0 to 1 over 256 frames, frame 128 has gain
    // 0.5.
    float gl = g0[0], gr = g0[1];
    const float dl = ramp > 0 ? (g1[0] - g0[0]) / static_cast<float>(ramp) : 0.0f;
    const float dr = ramp > 0 ? (g1[1] - g0[1]) / static_cast<float>(ramp) : 0.0f;
    int j = 0;
    const int r = std::min(ramp, n);
    if (oc == 1) {
        for (; j < r; ++j, gl += dl, gr += dr) {
            out[2 * j] += t[j] * gl;
            out[2 * j + 1] += t[j] * gr;
        }
        const float l = g1[0], rr = g1[1];
        for (; j < n; ++j) {
            out[2 * j] += t[j] * l;
            out[2 * j + 1] += t[j] * rr;
        }
    } else {
        for (; j < r; ++j, gl += dl, gr += dr) {
            out[2 * j] += t[2 * j] * gl;
            out[2 * j + 1] += t[2 * j + 1] * gr;
        }
        const float l = g1[0], rr = g1[1];
        for (; j < n; ++j) {
            out[2 * j] += t[2 * j] * l;
            out[2 * j + 1] += t[2 * j + 1] * rr;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- history

VoiceHistory::VoiceHistory(int channels)
    : channels_(std::clamp(channels, 1, 2)), ring_(new std::atomic<float>[static_cast<size_t>(kFrames) * 2]) {
    for (size_t i = 0; i < static_cast<size_t>(kFrames) * 2; ++i) ring_[i].store(0.0f, std::memory_order_relaxed);
}

void VoiceHistory::write(const float* samples, int frames, int stride, float gain) {
    uint64_t w = written_.load(std::memory_order_relaxed);
    for (int j = 0; j < frames; ++j, ++w) {
        const size_t at = static_cast<size_t>(w & (kFrames - 1));
        // Each channel has its own run of kFrames entries. A mono input feeding a two-channel
        // history is stored in both.
        for (int c = 0; c < channels_; ++c)
            ring_[static_cast<size_t>(c) * kFrames + at].store(samples[j * stride + std::min(c, stride - 1)] * gain,
                                                               std::memory_order_relaxed);
    }
    // Published after the samples, so a reader that sees this count also sees the samples before
    // it.
    written_.store(w, std::memory_order_release);
}

void VoiceHistory::read(int channel, float* out, int n) const {
    const uint64_t w = written_.load(std::memory_order_acquire);
    const size_t base = static_cast<size_t>(std::clamp(channel, 0, channels_ - 1)) * kFrames;
    // With fewer than n samples written this wraps below zero to a huge number, which the `at >=
    // w` test turns into leading silence. With w = 100 and n = 256, the first 156 outputs are 0
    // and the next is sample 0.
    const uint64_t start = w - static_cast<uint64_t>(n);
    for (int j = 0; j < n; ++j) {
        const uint64_t at = start + static_cast<uint64_t>(j);
        out[j] = at >= w ? 0.0f : ring_[base + static_cast<size_t>(at & (kFrames - 1))].load(std::memory_order_relaxed);
    }
}

// ---------------------------------------------------------------- mixer

Mixer::Mixer(int rate) : rate_(rate > 0 ? rate : 48000), tmp_(static_cast<size_t>(kBlock) * 2) {}

bool Mixer::push(const MixerCommand& c) {
    if (!queue_.push(c)) return false;
    ++pushed_;
    return true;
}

// Returns the count without publishing it, because the caller decides when replaced clips and
// histories are no longer read.
uint64_t Mixer::take() {
    MixerCommand c;
    uint64_t n = 0;
    while (queue_.pop(c)) {
        apply(c);
        ++n;
    }
    return n;
}

void Mixer::drain() {
    if (const uint64_t n = take()) consumed_.fetch_add(n, std::memory_order_release);
}

void Mixer::apply(const MixerCommand& c) {
    if (c.voice >= kVoices) return;
    Voice& v = voices_[c.voice];
    if (c.kind == MixerCommand::Kind::Release) {
        // A sounding voice needs a later render to fade out; a silent one frees its slot at once.
        if (v.sounding) v.releasing = true;
        else v.active = false;
        return;
    }
    // An update that reaches a free or fading slot begins a new sound, so nothing of the old one,
    // its fade included, may carry over.
    if (!v.active || v.releasing) v = Voice{};
    v.active = true;
    // Other updates leave the position alone, which lets a paused voice resume where it stopped.
    // The gains restart at zero so that the new sound ramps in.
    if (c.params.startSerial != v.serial || c.params.clip != v.p.clip) {
        v.serial = c.params.startSerial;
        v.pos = c.params.startPos;
        v.ended = false;
        v.cur[0] = v.cur[1] = 0;
        std::memset(v.z, 0, sizeof v.z);
    }
    v.p = c.params;
    const bool hasSamples = v.p.clip && v.p.clip->frames > 0 && v.p.clip->channels > 0;
    if (!hasSamples) v.sounding = false;
    else if (v.p.playing && !v.ended) v.sounding = true;
    // Not playing while sounding: the next render fades it out.
}

// Returns the frames written, fewer than n only when a clip that does not loop runs out. The clip
// must have at least one frame, which `apply` ensures before a voice sounds; otherwise the modulo
// below would divide by zero.
int Mixer::resample(Voice& v, float* dst, int n, int oc) {
    const AudioSamples& c = *v.p.clip;
    const int stride = c.channels;
    const float* s = c.data.data();
    const uint64_t frames = static_cast<uint64_t>(c.frames);
    const uint64_t end = frames << 32;
    const uint64_t step = v.p.step;
    int i = 0;
    while (i < n) {
        if (v.pos >= end) {
            if (!v.p.loop) break;
            // Modulo keeps the fraction and copes with steps longer than the clip: in a 10-frame
            // clip, 10.25 becomes 0.25.
            v.pos %= end;
        }
        const uint64_t idx = v.pos >> 32;
        if (step == kOne && (v.pos & kFracMask) == 0) {
            // Same rate, on a frame: a plain copy.
            const int k = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(n - i), frames - idx));
            const float* from = s + idx * static_cast<uint64_t>(stride);
            float* to = dst + static_cast<size_t>(i) * static_cast<size_t>(oc);
            if (oc == stride) {
                std::memcpy(to, from, sizeof(float) * static_cast<size_t>(k) * static_cast<size_t>(oc));
            } else {
                // Reached when the clip has more than two channels; those past the second are
                // dropped.
                for (int j = 0; j < k; ++j)
                    for (int ch = 0; ch < oc; ++ch) to[j * oc + ch] = from[j * stride + ch];
            }
            v.pos += static_cast<uint64_t>(k) << 32;
            i += k;
            continue;
        }
        if (idx + 1 < frames) {
            // Every frame of this run has its next frame inside the clip.
            const uint64_t limit = (frames - 1) << 32;
            // Rounded up, this counts the outputs that start before the last frame. With 4 frames,
            // position 0 and step 1.5, k is 2 (positions 0 and 1.5), and 3.0 is left to the branch
            // below. A zero step holds its position and must not reach the division.
            uint64_t k = step ? (limit - v.pos + step - 1) / step : static_cast<uint64_t>(n - i);
            k = std::min<uint64_t>(k, static_cast<uint64_t>(n - i));
            uint64_t pos = v.pos;
            float* to = dst + static_cast<size_t>(i) * static_cast<size_t>(oc);
            if (oc == 1 && stride == 1) {
                for (uint64_t j = 0; j < k; ++j, pos += step) {
                    const uint64_t at = pos >> 32;
                    const float f = fraction(pos);
                    const float a = s[at];
                    to[j] = a + f * (s[at + 1] - a);
                }
            } else {
                for (uint64_t j = 0; j < k; ++j, pos += step) {
                    const uint64_t at = (pos >> 32) * static_cast<uint64_t>(stride);
                    const float f = fraction(pos);
                    for (int ch = 0; ch < oc; ++ch) {
                        const float a = s[at + static_cast<uint64_t>(ch)];
                        to[j * static_cast<uint64_t>(oc) + static_cast<uint64_t>(ch)] =
                            a + f * (s[at + static_cast<uint64_t>(stride + ch)] - a);
                    }
                }
            }
            v.pos = pos;
            i += static_cast<int>(k);
        } else {
            // The last frame leads into frame 0 when looping, else into silence.
            const float f = fraction(v.pos);
            const float* a = s + idx * static_cast<uint64_t>(stride);
            for (int ch = 0; ch < oc; ++ch) {
                const float b = v.p.loop ? s[ch] : 0.0f;
                dst[i * oc + ch] = a[ch] + f * (b - a[ch]);
            }
            v.pos += step;
            ++i;
        }
    }
    return i;
}

void Mixer::renderVoice(Voice& v, float* out, int frames) {
    const int oc = std::min(v.p.clip->channels, 2);
    const bool fading = v.releasing || !v.p.playing;
    const float zero[2] = {0, 0};
    const float* target = fading ? zero : v.p.gain;
    // A fade needs only the ramp; the rest of the block stays without this voice.
    const int n = fading ? std::min(frames, kRamp) : frames;
    float* t = tmp_.data();
    const int got = resample(v, t, n, oc);
    if (got < n) {
        // The scratch buffer still holds older samples here, so the missing tail must be cleared
        // before filtering.
        std::fill(t + static_cast<size_t>(got) * static_cast<size_t>(oc), t + static_cast<size_t>(n) * static_cast<size_t>(oc), 0.0f);
        v.ended = true;
    }
    auto runLowPass = [&] {
        if (v.p.lowPass)
            for (int ch = 0; ch < oc; ++ch) lowPass(t, n, oc, ch, v.p.lowPassCoeffs, v.z[ch]);
    };
    auto runDistortion = [&] {
        if (v.p.distortion && v.p.drive > 0) distort(t, n * oc, v.p.drive);
    };
    if (v.p.distortionFirst) {
        runDistortion();
        runLowPass();
    } else {
        runLowPass();
        runDistortion();
    }
    // The history gets the source volume but not the pan, distance or ramp gains.
    if (v.p.history) v.p.history->write(t, n, oc, v.p.volume);
    const bool steady = v.cur[0] == target[0] && v.cur[1] == target[1];
    // A block shorter than the ramp completes it early, so the target is reached by the block's
    // end and can be stored as the current gain.
    accumulate(out, t, n, oc, v.cur, target, steady ? 0 : std::min(n, kRamp));
    v.cur[0] = target[0];
    v.cur[1] = target[1];
    if (fading || v.ended) {
        v.sounding = false;
        // A voice that resumes later ramps up from silence again.
        v.cur[0] = v.cur[1] = 0;
        if (v.releasing) v.active = false;
    }
}

void Mixer::render(float* out, int frames) {
    const uint64_t taken = take();
    for (int done = 0; done < frames;) {
        // `tmp_` holds kBlock stereo frames, so longer requests are split: 2500 becomes 1024, 1024
        // and 452.
        const int n = std::min(kBlock, frames - done);
        float* o = out + static_cast<size_t>(done) * kOutChannels;
        std::fill(o, o + static_cast<size_t>(n) * kOutChannels, 0.0f);
        for (Voice& v : voices_)
            if (v.active && v.sounding) renderVoice(v, o, n);
        for (int j = 0; j < n * kOutChannels; ++j) {
            const float x = o[j] < 1.0f ? o[j] : 1.0f;  // in this form a not-a-number ends up at full scale
            o[j] = x > -1.0f ? x : -1.0f;
        }
        done += n;
    }
    // Counted only now: what the commands replaced (a clip, a fading voice, a history) has been read
    // for the last time, so the game may free or reuse it.
    if (taken) consumed_.fetch_add(taken, std::memory_order_release);
}

}  // namespace eng
