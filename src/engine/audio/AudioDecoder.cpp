#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

struct MemoryFile {
    std::span<const std::byte> bytes;
    sf_count_t at = 0;
};

sf_count_t vLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t vSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(m->bytes.size());
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->at + offset : size + offset;
    m->at = std::clamp<sf_count_t>(to, 0, size);
    return m->at;
}
sf_count_t vRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t left = static_cast<sf_count_t>(m->bytes.size()) - m->at;
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
    if (n > 0) std::memcpy(ptr, m->bytes.data() + m->at, static_cast<size_t>(n));
    m->at += n;
    return n;
}
sf_count_t vWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t vTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// Whether the bytes start as files of `major` do. Only such bytes reach libsndfile: given anything
// else it guesses among every format it knows, and some of those readers loop for ever on a crafted
// header (a big-endian WAV with an oversized list chunk), which would freeze the game on a hostile
// file. MP3 may open with an ID3 tag; its first frame follows it.
bool startsAs(std::span<const std::byte> b, int major) {
    const auto at = [&](size_t i) { return std::to_integer<unsigned>(b[i]); };
    const auto is = [&](size_t i, const char* magic) {
        const size_t n = std::strlen(magic);
        return b.size() >= i + n && std::memcmp(b.data() + i, magic, n) == 0;
    };
    switch (major) {
        case SF_FORMAT_OGG: return is(0, "OggS");
        case SF_FORMAT_WAV: return is(0, "RIFF") && is(8, "WAVE");
        case SF_FORMAT_MPEG: {
            size_t frame = 0;
            if (is(0, "ID3")) {
                if (b.size() < 10 || ((at(6) | at(7) | at(8) | at(9)) & 0x80) != 0) return false;
                const size_t tag = at(6) << 21 | at(7) << 14 | at(8) << 7 | at(9);  // seven bits a byte
                frame = 10 + tag + ((at(5) & 0x10) != 0 ? 10 : 0);                   // and a footer when flagged
            }
            return b.size() >= frame + 2 && at(frame) == 0xFF && (at(frame + 1) & 0xE0) == 0xE0;
        }
        default: return true;
    }
}

std::optional<AudioSamples> readAll(SNDFILE* f, const SF_INFO& info, int majorFormat, std::string& why,
                                    const AudioDecodeLimits& limits) {
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{f};
    if (majorFormat != 0 && (info.format & SF_FORMAT_TYPEMASK) != majorFormat) {
        why = "the content is not in the format its name says";
        return std::nullopt;
    }
    if (info.channels <= 0 || info.channels > 64 || info.samplerate <= 0 || info.samplerate > 768000) {
        why = "channels or sample rate out of range";
        return std::nullopt;
    }
    AudioSamples s;
    s.channels = info.channels;
    s.rate = info.samplerate;
    const auto channels = static_cast<size_t>(info.channels);
    // The samples go straight into the clip's buffer, sized from the header; a header that says too
    // little (or nothing) grows the buffer as the file goes on.
    const size_t maxFrames = static_cast<size_t>(std::max<int64_t>(limits.maxSamples, 0)) / channels;
    size_t frames = 0;
    const bool sized = info.frames > 0 && static_cast<uint64_t>(info.frames) <= maxFrames;
    size_t capacity = std::min(sized ? static_cast<size_t>(info.frames) : size_t{16384}, maxFrames);
    s.data.resize(capacity * channels);
    while (true) {
        if (frames == capacity) {
            // Full: grow only when the file has another frame (one channel set of at most 64 samples).
            float next[64];
            if (sf_readf_float(f, next, 1) <= 0) break;
            if (capacity == maxFrames) {
                why = "the decoded sound is too long";
                return std::nullopt;
            }
            capacity = std::min(std::max(capacity * 2, size_t{16384}), maxFrames);
            s.data.resize(capacity * channels);
            std::copy(next, next + channels, s.data.begin() + static_cast<std::ptrdiff_t>(frames * channels));
            ++frames;
            continue;
        }
        const sf_count_t got = sf_readf_float(f, s.data.data() + frames * channels, static_cast<sf_count_t>(capacity - frames));
        if (got <= 0) break;
        frames += static_cast<size_t>(got);
    }
    s.data.resize(frames * channels);
    s.data.shrink_to_fit();
    if (sf_error(f) != SF_ERR_NO_ERROR) {
        why = sf_strerror(f);
        return std::nullopt;
    }
    s.frames = static_cast<int64_t>(s.data.size()) / s.channels;
    if (s.frames == 0) {
        why = "no sound in the file";
        return std::nullopt;
    }
    return s;
}

}  // namespace

std::optional<AudioSamples> decodeAudioFile(const std::filesystem::path& file, std::string& why,
                                            const AudioDecodeLimits& limits) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
    if (!f) {
        why = sf_strerror(nullptr);
        return std::nullopt;
    }
    return readAll(f, info, 0, why, limits);
}

std::optional<AudioSamples> decodeAudioBytes(std::span<const std::byte> bytes, int majorFormat, std::string& why,
                                             const AudioDecodeLimits& limits) {
    if (!startsAs(bytes, majorFormat)) {
        why = "the content is not in the format its name says";
        return std::nullopt;
    }
    SF_VIRTUAL_IO io{vLength, vSeek, vRead, vWrite, vTell};
    MemoryFile m{bytes};
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &m);
    if (!f) {
        why = sf_strerror(nullptr);
        return std::nullopt;
    }
    return readAll(f, info, majorFormat, why, limits);
}

}  // namespace eng
