#pragma once
// Decoding of compressed and container audio (WAV, OGG, MP3, FLAC, ...) into AudioSamples, through
// libsndfile. Used for the content's sound files and by importers for the formats they do not read
// themselves. Decoding runs on the game thread, before a clip reaches the mixer.
#include "engine/audio/Mixer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace eng {

struct AudioDecodeLimits {
    int64_t maxSamples = int64_t{64} << 20;  // decoded samples (all channels) at most
};

// Decodes a file by its content. Nothing on failure, with the reason in `why`.
std::optional<AudioSamples> decodeAudioFile(const std::filesystem::path& file, std::string& why,
                                            const AudioDecodeLimits& limits = {});

// Decodes bytes already in memory. `majorFormat` (libsndfile's SF_FORMAT_* major type, 0 for any) is
// the format the bytes must turn out to be; another detected format is refused, and for OGG, MP3 and
// WAV so are bytes that do not start as such a file does.
std::optional<AudioSamples> decodeAudioBytes(std::span<const std::byte> bytes, int majorFormat, std::string& why,
                                             const AudioDecodeLimits& limits = {});

}  // namespace eng
