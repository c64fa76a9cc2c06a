/*
 * Gathers the clips and mixers of a content folder, first from its JSON files and then from its
 * sound files, and turns what it cannot use into problem lines while the rest goes on. A JSON
 * entry is added whole or not at all, and a sound file adds just the figures of its header.
 * Repeated names are dropped last, so the earlier source wins: a JSON clip beats a sound file of
 * the same name. The content check registered here runs `read` for its problem lines alone, while
 * `of` logs them and stores the catalog by path.
 */
#include "engine/audio/AudioCatalog.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"
#include "engine/scene/ContentCheck.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace eng {
namespace {

using json = nlohmann::json;

// Stand in when a JSON entry leaves these out, be it a plain string or an object with just a name.
constexpr int kDefaultChannels = 2;
constexpr int kDefaultFrequency = 44100;

bool isSoundFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Lowered so that HORN.WAV counts too; tolower is undefined for a negative char, hence the
    // unsigned parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav" || ext == ".ogg" || ext == ".flac" || ext == ".mp3";
}

std::vector<std::filesystem::path> soundFilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    // With an error_code nothing throws here for a missing folder, which gives an empty list, and
    // a failure while listing ends the loop with the files found so far.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && isSoundFile(it->path())) out.push_back(it->path());
    // Directory order is unspecified; sorting settles which of two files with one stem is kept,
    // horn.ogg before horn.wav.
    std::sort(out.begin(), out.end());
    return out;
}

// A plain PCM or float WAV file's header, read directly: one small read in place of the sound
// library's probing, which is most of a start's file work with a few dozen clips. Anything else
// (other encodings, extensible headers, a data chunk running past the file's end) returns false and
// goes to the library, so both always give the same figures.
bool readPlainWavHeader(const std::filesystem::path& file, SF_INFO& info) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    unsigned char b[512];
    size_t n = std::fread(b, 1, sizeof b, f);
    bool sized = std::fseek(f, 0, SEEK_END) == 0;
    long fileSize = sized ? std::ftell(f) : -1;
    std::fclose(f);
    // WAV numbers are little-endian: bytes 44 AC 00 00 read as 0xAC44, which is 44100. Neither
    // helper checks bounds, so compare the offset with n before calling them.
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (n < 12 || fileSize < 0 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return false;
    uint32_t format = 0, chans = 0, rate = 0, align = 0, bits = 0;
    bool haveFormat = false;
    // Walks the chunks, each a four-byte id, a four-byte size and a body; the condition keeps id
    // and size within the bytes read.
    for (size_t at = 12; at + 8 <= n;) {
        uint32_t size = u32(at + 4);
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (haveFormat || size < 16 || at + 8 + 16 > n) return false;
            format = u16(at + 8);
            chans = u16(at + 10);
            rate = u32(at + 12);
            align = u16(at + 20);
            bits = u16(at + 22);
            haveFormat = true;
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            bool floats = format == 3 && (bits == 32 || bits == 64);
            // With at least one channel and 8 bits, the align test also rules out zero, which the
            // division below relies on.
            if (!haveFormat || !(pcm || floats) || chans < 1 || chans > 16 || rate < 1 || align != chans * (bits / 8))
                return false;
            // Summed in 64 bits, since a size near 4 GiB would wrap in 32 bits and pass as a small
            // one.
            if (at + 8 + static_cast<uint64_t>(size) > static_cast<uint64_t>(fileSize)) return false;
            info.channels = static_cast<int>(chans);
            info.samplerate = static_cast<int>(rate);
            // 176400 bytes of 16-bit stereo have align 4 and make 44100 frames.
            info.frames = size / align;
            return true;
        } else if (std::memcmp(b + at, "LIST", 4) != 0) {
            return false;  // a chunk the library may read something from
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a LIST of 27
        // bytes moves on by 8 + 27 + 1 = 36.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    // No data chunk began within the bytes read, for example after a long LIST.
    return false;
}

// Only the header is read: the shape of the clip, not its samples.
bool readSoundHeader(const std::filesystem::path& file, float& length, int& channels, int& frequency, std::string& why) {
    SF_INFO info{};
    // The WAV reader fills info just before it returns true, so after a false it is still zeroed,
    // as sf_open expects when reading.
    if (!readPlainWavHeader(file, info)) {
        SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
        if (!f) {
            why = sf_strerror(nullptr);
            return false;
        }
        sf_close(f);
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        why = "the header gives no channels or sample rate";
        return false;
    }
    channels = info.channels;
    frequency = info.samplerate;
    // Divided as double because a float holds whole numbers exactly only up to 16777216, about 380
    // seconds of frames at 44100 Hz.
    length = static_cast<float>(static_cast<double>(info.frames) / info.samplerate);
    return true;
}

void readClipEntry(const json& e, const std::string& entry, std::vector<AudioClip>& out, std::vector<std::string>& problems) {
    std::string name;
    float length = 0;
    int channels = kDefaultChannels, frequency = kDefaultFrequency;
    if (e.is_string()) {
        name = e.get<std::string>();
    } else if (e.is_object()) {
        for (auto& [key, v] : e.items()) {
            // The type is tested before get, which throws on a mismatch, and integers are ranged
            // as int64 before they narrow to int. A known key with a bad value falls to the last
            // branch, so "channels": 0 rejects the whole entry.
            if (key == "name" && v.is_string()) name = v.get<std::string>();
            else if (key == "length" && v.is_number() && v.get<double>() >= 0 && v.get<double>() < 1e6)
                length = v.get<float>();
            else if (key == "channels" && v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= 16)
                channels = v.get<int>();
            else if (key == "frequency" && v.is_number_integer() && v.get<int64_t>() >= 1000 && v.get<int64_t>() <= 384000)
                frequency = v.get<int>();
            else {
                problems.push_back(entry + "bad or unknown key \"" + key + "\": " + v.dump());
                return;
            }
        }
    } else {
        problems.push_back(entry + "expected a name or {\"name\": ...}, got " + e.dump());
        return;
    }
    if (name.empty()) {
        problems.push_back(entry + "a clip needs a name");
        return;
    }
    out.emplace_back(std::move(name), length, channels, frequency);
}

void readMixerEntry(const json& e, const std::string& entry, std::vector<AudioMixer>& out, std::vector<std::string>& problems) {
    // The order matters: on a const object, indexing a key that is not there is undefined, so
    // contains comes first.
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
        problems.push_back(entry + "expected {\"name\": ..., \"groups\": [...]}, got " + e.dump());
        return;
    }
    std::vector<std::string> groups;
    for (auto& [key, v] : e.items()) {
        if (key == "name") continue;
        if (key == "groups" && v.is_array() && std::all_of(v.begin(), v.end(), [](const json& g) { return g.is_string(); })) {
            for (const auto& g : v) groups.push_back(g.get<std::string>());
        } else {
            problems.push_back(entry + "bad or unknown key \"" + key + "\": " + v.dump());
            return;
        }
    }
    // Reached both without "groups" and with an empty list, so a mixer read from JSON has at least
    // one group.
    if (groups.empty()) groups.push_back("Master");
    out.emplace_back(e["name"].get<std::string>(), std::move(groups));
}

// Keeps the first of each name, reporting the later ones.
template <class A>
void dropRepeats(std::vector<A>& items, const char* what, std::vector<std::string>& problems, const std::filesystem::path& dir) {
    std::set<std::string, std::less<>> seen;
    std::vector<A> kept;
    for (auto& a : items) {
        // The set holds its own copy of the name, so moving the item out afterwards does not
        // disturb it.
        if (!seen.insert(a.name()).second) {
            problems.push_back(AssetFile::where(dir) + what + " \"" + a.name() + "\" is declared twice");
            continue;
        }
        kept.push_back(std::move(a));
    }
    items = std::move(kept);
}

// Exists for its initializer, which registers the checker at program start.
const bool registered = [] {
    registerContentChecker("audio", [](const std::filesystem::path& root, std::vector<std::string>& problems) {
        AudioCatalog::read(root, problems);
    });
    return true;
}();

}  // namespace

AudioCatalog AudioCatalog::read(const std::filesystem::path& root, std::vector<std::string>& problems) {
    AudioCatalog c;
    const std::filesystem::path dir = root / "audio";
    for (const auto& file : AssetFile::jsonFilesIn(dir)) {
        auto j = AssetFile::read(file, problems);
        if (!j) continue;
        const std::string at = AssetFile::where(file);
        if (!j->is_object()) {
            problems.push_back(at + "expected {\"clips\": [...], \"mixers\": [...]}");
            continue;
        }
        for (auto& [key, v] : j->items()) {
            if ((key != "clips" && key != "mixers") || !v.is_array()) {
                problems.push_back(at + "unknown key or not a list: \"" + key + "\"");
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                // Prefix for the entry's problem lines, counted from zero: the third clip gives
                // "clips[2]: ".
                const std::string entry = at + key + "[" + std::to_string(i) + "]: ";
                if (key == "clips") readClipEntry(v[i], entry, c.clips, problems);
                else readMixerEntry(v[i], entry, c.mixers, problems);
            }
        }
    }
    for (const auto& file : soundFilesIn(dir)) {
        float length = 0;
        int channels = 0, frequency = 0;
        std::string why;
        if (!readSoundHeader(file, length, channels, frequency, why)) {
            problems.push_back(AssetFile::where(file) + "cannot be read as sound: " + why);
            continue;
        }
        // The path goes along so that the clip can decode its samples later.
        c.clips.emplace_back(file.stem().string(), length, channels, frequency, file);
    }
    dropRepeats(c.clips, "clip", problems, dir);
    dropRepeats(c.mixers, "mixer", problems, dir);
    return c;
}

const AudioCatalog& AudioCatalog::of(const std::filesystem::path& root) {
    static std::map<std::string, std::unique_ptr<AudioCatalog>, std::less<>> catalogs;
    // The key is the path as written, so "content" and "./content" make two catalogs.
    const std::string key = root.generic_string();
    if (auto it = catalogs.find(key); it != catalogs.end()) return *it->second;
    std::vector<std::string> problems;
    auto c = std::make_unique<AudioCatalog>(read(root, problems));
    for (const auto& p : problems) log::error("{}", p);
    return *catalogs.emplace(key, std::move(c)).first->second;
}

}  // namespace eng
