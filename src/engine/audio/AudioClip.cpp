/*
 * Looks clips up by name, code-declared ones before those of the current content folder, and
 * decodes a file's samples on first request. `data` and `shape` are const but fill mutable
 * members, and `shape` hands out the real samples once they exist.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioCatalog.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <map>
#include <memory>

namespace eng {
namespace {
// Built on first use, so it is ready even for a call made during static initialization.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& declared() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> d;
    return d;
}
}  // namespace

// Members initialize in the order the class declares them, so the figures are read before samples
// is moved into data_.
AudioClip::AudioClip(std::string name, AudioSamples samples)
    : name_(std::move(name)),
      length_(samples.rate > 0 ? static_cast<float>(static_cast<double>(samples.frames) / samples.rate) : 0.0f),
      channels_(samples.channels),
      frequency_(samples.rate),
      data_(std::make_unique<AudioSamples>(std::move(samples))),
      decoded_(true) {}

const AudioSamples* AudioClip::data() const {
    if (!decoded_) {
        // Set before decoding, so a failure is not retried or logged again.
        decoded_ = true;
        if (!file_.empty()) {
            std::string why;
            if (auto s = decodeAudioFile(file_, why)) data_ = std::make_unique<AudioSamples>(std::move(*s));
            else log::error("{}: the sound cannot be decoded ({}); the clip \"{}\" stays silent", file_.string(), why, name_);
        }
    }
    return data_.get();
}

const AudioSamples* AudioClip::shape() const {
    // After a failed decode this returns null, not the shape.
    if (decoded_ || file_.empty()) return data_.get();
    if (!shape_) {
        shape_ = std::make_unique<AudioSamples>();
        shape_->channels = channels_;
        shape_->rate = frequency_;
        shape_->frames = samples();
    }
    return shape_.get();
}

const AudioClip* AudioClip::byName(std::string_view name) {
    auto& d = declared();
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    for (const AudioClip& c : AudioCatalog::of(Content::root()).clips)
        if (c.name() == name) return &c;
    return nullptr;
}

const AudioClip* AudioClip::declare(std::string_view name, float length, int channels, int frequency) {
    auto& d = declared();
    // A repeat ignores the new length, channels and frequency.
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    auto clip = std::make_unique<AudioClip>(std::string(name), length, channels, frequency);
    const AudioClip* raw = clip.get();
    d.emplace(std::string(name), std::move(clip));
    return raw;
}

}  // namespace eng
