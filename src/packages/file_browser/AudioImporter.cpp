/*
 * Turns an audio file on disk into a clip held by the audio system. Import calls Decode, which
 * reads the file into memory and looks at its content first: RIFF WAVE data goes to ReadWav here,
 * and other data goes to the engine's decoder with a format chosen by extension. Failures travel
 * up as an empty optional with the reason in `why`, which Import logs.
 */
#include "packages/file_browser/AudioImporter.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pkg {
namespace {

// The little-endian readers and tagIs do not check bounds; callers make sure that the bytes from
// `at` on are there.
uint32_t le32(std::span<const std::byte> b, uint64_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t le16(std::span<const std::byte> b, uint64_t at) {
    return static_cast<uint16_t>(static_cast<uint16_t>(b[at]) | static_cast<uint16_t>(b[at + 1]) << 8);
}
bool tagIs(std::span<const std::byte> b, uint64_t at, const char* tag) { return std::memcmp(b.data() + at, tag, 4) == 0; }

std::string lowerExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold for non-ASCII bytes. "Song.MP3" gives ".mp3".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Reads a regular file whole; refuses anything else (a FIFO, a device, a folder) without waiting on it.
std::optional<std::vector<std::byte>> readRegularFile(const std::filesystem::path& file, uintmax_t maxBytes, std::string& why) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the type check
    // could refuse it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on each return below, including the early refusals.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the file that is tested is the one
    // that is read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return std::nullopt;
    }
    // Tested before the buffer is allocated, so the limit also bounds the memory taken.
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
        why = "the file is too large";
        return std::nullopt;
    }
    std::vector<std::byte> bytes(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // A read may return fewer bytes than asked for, so it repeats until the buffer is full. An
    // interrupted call is retried. The buffer keeps the size found above, so bytes appended later
    // are not read.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);  // a file that shrank while it was read gives what was there
    return bytes;
}

}  // namespace

bool AudioImporter::isRiffWave(std::span<const std::byte> b) {
    // The two tags need 12 bytes; the size test asks for at least one byte beyond them.
    return b.size() >= 13 && tagIs(b, 0, "RIFF") && tagIs(b, 8, "WAVE");
}

std::optional<eng::AudioSamples> AudioImporter::ReadWav(std::span<const std::byte> b, std::string& why,
                                                        const AudioImportLimits& limits) {
    // Must start empty, because after the chunk walk a non-empty `why` is what marks a failure.
    why.clear();
    if (!isRiffWave(b)) {
        why = "not a RIFF WAVE file";
        return std::nullopt;
    }
    const uint64_t end = b.size();
    bool haveFmt = false, haveData = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    uint64_t dataAt = 0, dataBytes = 0;
    // Chunks start after the 12-byte header, each with a 4-byte tag and a 4-byte size. The
    // condition guarantees that both can be read. Positions are 64-bit, so adding a 32-bit size
    // cannot wrap around and send the walk backwards.
    for (uint64_t at = 12; at + 8 <= end;) {
        const uint64_t size = le32(b, at + 4);
        const uint64_t body = at + 8;
        // A chunk may claim more than the file holds; only the bytes present are used, so a
        // cut-off recording still gives its beginning.
        const uint64_t present = std::min(size, end - body);
        // The first chunk of each kind counts; later ones and unknown tags are stepped over.
        if (tagIs(b, at, "fmt ") && !haveFmt) {
            if (present < 16) {
                why = "the \"fmt \" chunk is too short";
                return std::nullopt;
            }
            haveFmt = true;
            format = le16(b, body);
            channels = le16(b, body + 2);
            rate = le32(b, body + 4);
            blockAlign = le16(b, body + 12);
            bits = le16(b, body + 14);
        } else if (tagIs(b, at, "data") && !haveData) {
            haveData = true;
            dataAt = body;
            dataBytes = present;
        }
        // A "fmt " chunk at 12 with size 16 has its body at 20 and the next chunk at 36. A size of
        // 5 advances by 6.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    // The checks run after the walk, so the order of the two chunks does not matter. The first
    // failing check gives the reason.
    if (!haveFmt) why = "no \"fmt \" chunk";
    else if (!haveData) why = "no \"data\" chunk";
    else if (format != 1) why = "format code " + std::to_string(format) + " is not PCM";
    else if (channels == 0) why = "0 channels";
    else if (rate == 0) why = "a sample rate of 0";
    else if (bits != 16 && bits != 24 && bits != 32) why = std::to_string(bits) + "-bit samples are not read";
    else if (blockAlign != static_cast<uint32_t>(channels) * (bits / 8u)) why = "the block align does not match the channels and sample width";
    if (!why.empty()) return std::nullopt;

    // Whole frames only: 10 data bytes with a block align of 4 give 2 frames, and the last 2 bytes
    // are dropped.
    const uint64_t frames = dataBytes / blockAlign;
    // Checked before the sample buffer is sized, since 16-bit input doubles in memory as floats.
    if (frames * channels > static_cast<uint64_t>(limits.maxSamples)) {
        why = "the decoded sound is too long";
        return std::nullopt;
    }
    eng::AudioSamples s;
    s.channels = channels;
    // The rate is unsigned 32-bit in the file and is capped so that it fits a signed int.
    s.rate = static_cast<int>(std::min<uint32_t>(rate, 0x7fffffff));
    s.frames = static_cast<int64_t>(frames);
    s.data.resize(static_cast<size_t>(frames * channels));
    const std::byte* p = b.data() + dataAt;
    const size_t n = s.data.size();
    if (bits == 16) {
        for (size_t i = 0; i < n; ++i, p += 2) {
            // The bytes are joined unsigned and then reread as signed: 00 80 becomes -32768 and so
            // -1.0. The largest sample, 32767, stays just below 1.
            const auto v = static_cast<int16_t>(static_cast<uint16_t>(p[0]) | static_cast<uint16_t>(p[1]) << 8);
            s.data[i] = static_cast<float>(v) / 32768.0f;
        }
    } else if (bits == 24) {
        for (size_t i = 0; i < n; ++i, p += 3) {
            // The three bytes go into the top of a 32-bit word so that their sign bit becomes the
            // word's; shifting back by 8 then extends the sign. FF FF FF becomes 0xFFFFFF00, which
            // is -256, and then -1.
            const uint32_t u = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 24;
            s.data[i] = static_cast<float>(static_cast<int32_t>(u) >> 8) / 8388608.0f;
        }
    } else {
        for (size_t i = 0; i < n; ++i, p += 4) {
            const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                               static_cast<uint32_t>(p[3]) << 24;
            s.data[i] = static_cast<float>(static_cast<double>(static_cast<int32_t>(u)) / 2147483648.0);
        }
    }
    return s;
}

std::optional<eng::AudioSamples> AudioImporter::Decode(const std::filesystem::path& file, std::string& why,
                                                       const AudioImportLimits& limits) {
    auto bytes = readRegularFile(file, limits.maxFileBytes, why);
    if (!bytes) return std::nullopt;
    // Content wins over the name, so RIFF WAVE data is read here under any extension. If ReadWav
    // refuses it, that result stands and the other decoder is not tried.
    if (isRiffWave(*bytes)) return ReadWav(*bytes, why, limits);
    const std::string ext = lowerExtension(file);
    int major = 0;
    if (ext == ".mp3") major = SF_FORMAT_MPEG;
    else if (ext == ".ogg") major = SF_FORMAT_OGG;
    else if (ext == ".wav") major = SF_FORMAT_WAV;
    else {
        why = "not a WAV, MP3 or OGG file";
        return std::nullopt;
    }
    eng::AudioDecodeLimits decodeLimits;
    decodeLimits.maxSamples = limits.maxSamples;
    return eng::decodeAudioBytes(*bytes, major, why, decodeLimits);
}

const eng::AudioClip* AudioImporter::Import(const std::filesystem::path& file, const AudioImportLimits& limits) {
    std::string why;
    auto samples = Decode(file, why, limits);
    if (!samples) {
        eng::log::error("Cannot import the audio file {}: {}", file.string(), why);
        return nullptr;
    }
    eng::AudioSystem* sys = eng::AudioSystem::current();
    // Without a current audio system the result is null and nothing is logged, unlike a decoding
    // failure.
    if (!sys) return nullptr;
    // The clip is named after the file without its extension, "door" for "door.wav". Its ownership
    // moves into the call, and the caller gets a plain pointer that it must not delete.
    return sys->adoptClip(std::make_unique<eng::AudioClip>(file.stem().string(), std::move(*samples)));
}

}  // namespace pkg
