#pragma once
// Helpers for tests that listen to what the mixer renders: a sink that keeps every frame, clips made
// from formulas, and level and pitch measures over a stretch of the output.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace audiotest {

struct MemorySink : eng::AudioSink {
    std::vector<float> samples;  // stereo, interleaved
    void write(const float* stereo, int frames) override { samples.insert(samples.end(), stereo, stereo + 2 * frames); }
    size_t frames() const { return samples.size() / 2; }
    // Mean absolute level of a channel over the last `n` frames.
    float level(int channel, size_t n) const {
        n = std::min(n, frames());
        double sum = 0;
        for (size_t i = frames() - n; i < frames(); ++i) sum += std::fabs(samples[2 * i + static_cast<size_t>(channel)]);
        return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
    }
    float last(int channel) const { return samples.empty() ? 0.0f : samples[samples.size() - 2 + static_cast<size_t>(channel)]; }
};

// Frequency of a channel's signal over the frames [from, to), from its upward zero crossings.
inline double frequencyOf(const std::vector<float>& stereo, int channel, size_t from, size_t to, int rate) {
    int crossings = 0;
    size_t first = 0, lastAt = 0;
    for (size_t i = from + 1; i < to; ++i) {
        const float a = stereo[2 * (i - 1) + static_cast<size_t>(channel)], b = stereo[2 * i + static_cast<size_t>(channel)];
        if (a < 0 && b >= 0) {
            if (crossings == 0) first = i;
            lastAt = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return static_cast<double>(crossings - 1) * rate / static_cast<double>(lastAt - first);
}

inline std::unique_ptr<eng::AudioClip> makeClip(const char* name, int channels, int rate, double seconds,
                                                const std::function<float(double t, int ch)>& f) {
    eng::AudioSamples s;
    s.channels = channels;
    s.rate = rate;
    s.frames = static_cast<int64_t>(seconds * rate);
    s.data.resize(static_cast<size_t>(s.frames) * static_cast<size_t>(channels));
    for (int64_t i = 0; i < s.frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.data[static_cast<size_t>(i * channels + c)] = f(static_cast<double>(i) / rate, c);
    return std::make_unique<eng::AudioClip>(name, std::move(s));
}

inline std::unique_ptr<eng::AudioClip> sineClip(const char* name, double hz, int rate = 48000, double seconds = 1.0,
                                                float amplitude = 0.5f) {
    return makeClip(name, 1, rate, seconds, [=](double t, int) {
        return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * t));
    });
}

inline std::unique_ptr<eng::AudioClip> constantClip(const char* name, float value, int channels = 1, double seconds = 1.0) {
    return makeClip(name, channels, 48000, seconds, [=](double, int) { return value; });
}

}  // namespace audiotest
