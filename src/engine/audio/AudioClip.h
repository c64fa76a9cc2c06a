#pragma once
// A sound clip: a named asset that audio sources play, with its shape (length, channels, sample rate)
// and, once decoded, its samples.
//
// Clips come from three places:
//   - declared in code (`declare`, for tests and built-in sounds): a shape without samples, silent;
//   - declared in content: the folder content/audio/ (see AudioCatalog.h) lists clips in JSON files
//     (shapes without samples) and holds sound files (.wav, .ogg, .flac, .mp3), clips named by their
//     file stem whose samples are decoded the first time they are asked for;
//   - made at run time from decoded samples (an imported music file; AudioSystem::adoptClip owns them).
// A field of type `const AudioClip*` is read from a scene file as the clip's name; null (or "") is no
// clip and an unknown name is a content error.
#include "engine/audio/Mixer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, float length, int channels, int frequency, std::filesystem::path file = {})
        : name_(std::move(name)), length_(length), channels_(channels), frequency_(frequency), file_(std::move(file)) {}
    // A clip of decoded samples.
    AudioClip(std::string name, AudioSamples samples);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // samples per second
    int samples() const { return static_cast<int>(length_ * static_cast<float>(frequency_)); }
    // The sound file the clip comes from; empty for clips listed without a file or declared in code.
    const std::filesystem::path& file() const { return file_; }

    // The decoded samples; a clip from a file is decoded on the first call (a file that cannot be
    // decoded is logged once and stays silent). Nothing for clips without samples. Game thread only.
    const AudioSamples* data() const;
    // What a voice needs when nothing is rendered: the decoded samples when there are some already,
    // else, for a clip from a file, its shape (channels, rate, frames) without samples, so that a
    // session without sound never decodes. Nothing for clips without samples.
    const AudioSamples* shape() const;
    // True once the samples were asked for (and decoded, or found undecodable).
    bool decoded() const { return decoded_; }

    // The clip of that name: one declared in code, else one of the current content folder
    // (eng::Content::root()); nullptr when there is none.
    static const AudioClip* byName(std::string_view name);
    // Declares a clip in code. Declaring a name twice returns the first.
    static const AudioClip* declare(std::string_view name, float length = 1.0f, int channels = 2, int frequency = 44100);
    static const char* assetKind() { return "audio clip"; }

private:
    std::string name_;
    float length_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    std::filesystem::path file_;
    mutable std::unique_ptr<AudioSamples> data_;
    mutable std::unique_ptr<AudioSamples> shape_;
    mutable bool decoded_ = false;
};

}  // namespace eng
