#include "engine/scene/PlanCache.h"

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/PlanCodec.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>

namespace eng {
namespace {

constexpr char kMagic[8] = {'G', 'R', 'G', 'P', 'L', 'A', 'N', '1'};
constexpr size_t kHeader = sizeof kMagic + 3 * sizeof(uint64_t);  // magic, program, checksum, length

std::filesystem::path& dirSetting() {
    static std::filesystem::path dir;
    return dir;
}

// What a file is now: enough to tell that it was rewritten, replaced or touched since.
struct FileStamp {
    uint64_t size = 0, inode = 0, device = 0;
    int64_t modified = 0, changed = 0;  // ns
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const char* path) {
    struct stat st;
    if (::stat(path, &st) != 0) return std::nullopt;
    FileStamp s;
    s.size = static_cast<uint64_t>(st.st_size);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.device = static_cast<uint64_t>(st.st_dev);
    s.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// The running program's identity; 0 when it cannot be told, which keeps nothing.
uint64_t programStamp() {
    static const uint64_t stamp = [] {
        auto s = stampOf("/proc/self/exe");
        if (!s) return uint64_t{0};
        std::string bytes(reinterpret_cast<const char*>(&*s), sizeof *s);
        return hash64(bytes, 0x5eed) | 1;
    }();
    return stamp;
}

std::string keyOf(PlanCache::Kind kind, std::string_view name) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::absolute(Content::root(), ec).lexically_normal();
    return fmt::format("{}\n{}\n{}", kind == PlanCache::Kind::Scene ? "scene" : "template", root.string(), name);
}

void putU64(std::string& out, uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
uint64_t getU64(std::string_view in, size_t at) {
    uint64_t v;
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}
void putStr(std::string& out, std::string_view s) {
    putU64(out, s.size());
    out.append(s);
}

std::filesystem::path fileOfKey(const std::string& key) { return dirSetting() / fmt::format("{:016x}.plan", hash64(key)); }

// Reads the payload's parts in order, refusing anything past its end.
struct Cursor {
    std::string_view in;
    size_t at = 0;
    uint64_t u64() {
        if (in.size() - at < 8) throw PlanCodec::Error("cut short");
        uint64_t v = getU64(in, at);
        at += 8;
        return v;
    }
    std::string_view str() {
        uint64_t n = u64();
        if (n > in.size() - at) throw PlanCodec::Error("cut short");
        std::string_view s = in.substr(at, n);
        at += n;
        return s;
    }
};

// File times move in ticks of the kernel's clock (a few milliseconds). A file changed less than a
// second before it was read for compiling may have changed again within the same tick, its stamp
// unmoved: its bytes are checked against the ones compiled as well as its stamp.
constexpr int64_t kRacyNs = 1000000000;

uint64_t contentsHash(const std::string& path) {
    std::string bytes;
    return ContentFile::readText(path, bytes) ? hash64(bytes) : 0;
}

// Content folders come and go (tests and tools use folders of their own), and each leaves plans
// that nothing will read again: past kMaxKept, the ones written longest ago go.
constexpr size_t kMaxKept = 256;

void prune(const std::filesystem::path& justWritten) {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> kept;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dirSetting(), ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() != ".plan" || it->path() == justWritten) continue;
        std::error_code timeError;
        auto written = it->last_write_time(timeError);
        if (!timeError) kept.emplace_back(written, it->path());
    }
    if (kept.size() < kMaxKept) return;
    std::sort(kept.begin(), kept.end());
    for (size_t i = 0; i + kMaxKept <= kept.size(); ++i) std::filesystem::remove(kept[i].second, ec);
}

}  // namespace

void PlanCache::setDirectory(std::filesystem::path dir) { dirSetting() = std::move(dir); }
const std::filesystem::path& PlanCache::directory() { return dirSetting(); }

std::filesystem::path PlanCache::fileFor(Kind kind, std::string_view name) { return fileOfKey(keyOf(kind, name)); }

std::shared_ptr<const BuildPlan> PlanCache::load(Kind kind, std::string_view name) {
    if (dirSetting().empty() || !programStamp()) return nullptr;
    const std::string key = keyOf(kind, name);
    std::filesystem::path file = fileOfKey(key);
    std::string bytes;
    if (!ContentFile::readText(file, bytes)) return nullptr;  // none kept yet
    try {
        if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
            throw PlanCodec::Error("not a kept plan");
        // Another build of the program wrote it: its field tables may differ, so it is simply replaced.
        if (getU64(bytes, 8) != programStamp()) return nullptr;
        uint64_t checksum = getU64(bytes, 16), length = getU64(bytes, 24);
        std::string_view payload = std::string_view(bytes).substr(kHeader);
        if (length != payload.size() || hash64(payload) != checksum) throw PlanCodec::Error("its checksum does not match");
        Cursor c{payload};
        if (c.str() != key) return nullptr;  // another plan's file name, by a rare coincidence
        uint64_t files = c.u64();
        if (files > payload.size() / 8) throw PlanCodec::Error("a file count beyond the end");
        for (uint64_t i = 0; i < files; ++i) {
            std::string path(c.str());
            FileStamp kept;
            kept.size = c.u64();
            kept.inode = c.u64();
            kept.device = c.u64();
            kept.modified = static_cast<int64_t>(c.u64());
            kept.changed = static_cast<int64_t>(c.u64());
            int64_t readAt = static_cast<int64_t>(c.u64());
            uint64_t contents = c.u64();
            auto now = stampOf(path.c_str());
            if (!now || !(*now == kept)) return nullptr;  // content changed since: compiled again
            if (kept.changed > readAt - kRacyNs && contentsHash(path) != contents) return nullptr;
        }
        return std::make_shared<const BuildPlan>(PlanCodec::decode(payload.substr(c.at)));
    } catch (const PlanCodec::Error& e) {
        log::warn("The kept plan of {} \"{}\" ({}) is damaged: {}; compiling it again", kind == Kind::Scene ? "scene" : "template",
                  name, file.string(), e.what());
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return nullptr;
    }
}

void PlanCache::store(Kind kind, std::string_view name, const BuildPlan& plan, const std::vector<std::filesystem::path>& files) {
    if (dirSetting().empty() || !programStamp()) return;
    std::string payload;
    const std::string key = keyOf(kind, name);
    putStr(payload, key);
    putU64(payload, files.size());
    for (const auto& f : files) {
        // The stamp is taken after the read: a change in between shows as a change after the read,
        // which the bytes read then tell apart.
        auto read = ContentFile::lastRead(f);
        auto s = stampOf(f.c_str());
        if (!s || !read) return;  // a file gone, or not read by this run: nothing worth keeping
        putStr(payload, f.string());
        putU64(payload, s->size);
        putU64(payload, s->inode);
        putU64(payload, s->device);
        putU64(payload, static_cast<uint64_t>(s->modified));
        putU64(payload, static_cast<uint64_t>(s->changed));
        putU64(payload, static_cast<uint64_t>(read->at));
        putU64(payload, read->hash);
    }
    try {
        payload += PlanCodec::encode(plan);
    } catch (const PlanCodec::Error& e) {
        log::debug("Plan of \"{}\" not kept: {}", name, e.what());
        return;
    }
    std::string bytes(kMagic, sizeof kMagic);
    putU64(bytes, programStamp());
    putU64(bytes, hash64(payload));
    putU64(bytes, payload.size());
    bytes += payload;

    std::filesystem::path file = fileOfKey(key);
    std::filesystem::path temp = file;
    temp += fmt::format(".{}.tmp", ::getpid());
    std::error_code ec;
    std::filesystem::create_directories(dirSetting(), ec);
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    if (ok) std::filesystem::rename(temp, file, ec);
    if (ok && !ec) prune(file);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        static bool told = false;
        if (!told) log::debug("Compiled plans are not kept in {}: it cannot be written", dirSetting().string());
        told = true;
    }
}

}  // namespace eng
