#pragma once
// The audio-file importer: turns a file the player picked into a clip, at once (the call returns
// when the whole file has been read and decoded).
//
// A file whose content starts with a RIFF WAVE header ("RIFF" at offset 0, "WAVE" at 8, at least 13
// bytes), whatever its name, is read here: channels, rate and sample width from its "fmt " chunk,
// samples from its "data" chunk. Only PCM (format code 1) with 16-, 24- or 32-bit samples is taken,
// full scale mapping to +-1; the block align must be channels x bytes per sample. The chunks are
// walked inside the file's real size (the RIFF size field is not trusted), pad bytes after odd chunks
// are skipped, and a "data" chunk that runs past the end gives the whole frames that are there.
// Any other file goes to the engine's decoder by its extension (".mp3", ".ogg", ".wav", in any case);
// the format found in it must be the one its extension names.
//
// Only regular files are opened; files and decoded sounds above the limits are refused. A refused
// file gives no clip and one log line saying why.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace pkg {

struct AudioImportLimits {
    uintmax_t maxFileBytes = uintmax_t{512} << 20;
    int64_t maxSamples = int64_t{96} << 20;  // decoded samples, all channels (about 17 minutes of 48 kHz stereo)
};

class AudioImporter {
public:
    // A clip named after the file (its name without the extension), owned by the current engine's audio
    // system; nullptr, with a log line, when the file cannot be read or decoded.
    static const eng::AudioClip* Import(const std::filesystem::path& file, const AudioImportLimits& limits = {});

    // The decoded samples, or nothing with the reason in `why`.
    static std::optional<eng::AudioSamples> Decode(const std::filesystem::path& file, std::string& why,
                                                   const AudioImportLimits& limits = {});
    static bool isRiffWave(std::span<const std::byte> bytes);
    static std::optional<eng::AudioSamples> ReadWav(std::span<const std::byte> bytes, std::string& why,
                                                    const AudioImportLimits& limits = {});
};

}  // namespace pkg
