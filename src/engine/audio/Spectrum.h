#pragma once
// A spectrum read from an audio source: `size()` magnitude bins from 0 Hz up to half the output rate.
// The engine fills it (AudioSource::GetSpectrumData); readers only read it. It remembers which
// computed spectrum it holds, so reading the same source's spectrum again within a frame copies
// nothing.
#include <cstdint>
#include <span>
#include <vector>

namespace eng {

enum class FFTWindow { Rectangular };

class SpectrumData {
public:
    SpectrumData() = default;
    explicit SpectrumData(int bins) : values_(static_cast<size_t>(bins > 0 ? bins : 0), 0.0f) {}

    int size() const { return static_cast<int>(values_.size()); }
    float operator[](int i) const { return values_[static_cast<size_t>(i)]; }
    std::span<const float> values() const { return values_; }
    // Puts values in by hand (tests and tools); the next read from a source copies over them.
    void assign(std::vector<float> v) {
        values_ = std::move(v);
        stamp_ = 0;
        source_ = nullptr;
    }

private:
    friend class AudioSystem;
    friend class AudioSource;
    std::vector<float> values_;
    uint64_t stamp_ = 0;  // the computed spectrum the values are a copy of; 0: none
    // The read these values answer: the same source, channel and frame read again costs nothing.
    const void* source_ = nullptr;
    int channel_ = -1;
    int64_t frame_ = -1;
};

}  // namespace eng
