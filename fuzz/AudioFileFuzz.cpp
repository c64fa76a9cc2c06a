// The audio importer on any bytes: read as WAV when they start like one, else by the engine's decoder
// as MP3 and as OGG. Nothing may crash, hang or read outside the input.
#include "engine/audio/AudioDecoder.h"
#include "packages/file_browser/AudioImporter.h"

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    std::string why;
    pkg::AudioImportLimits limits;
    limits.maxSamples = 1 << 22;
    if (pkg::AudioImporter::isRiffWave(bytes)) {
        (void)pkg::AudioImporter::ReadWav(bytes, why, limits);
        return 0;
    }
    eng::AudioDecodeLimits decode;
    decode.maxSamples = limits.maxSamples;
    (void)eng::decodeAudioBytes(bytes, SF_FORMAT_MPEG, why, decode);
    (void)eng::decodeAudioBytes(bytes, SF_FORMAT_OGG, why, decode);
    return 0;
}
