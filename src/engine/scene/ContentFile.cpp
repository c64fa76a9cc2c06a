/*
 * Turns content files into JSON values and maps scene names and resource paths to files under one
 * process-wide root folder. A read goes from the bytes to a record of their time and hash, then to
 * parsing, which tries the quick reader first and falls back to the general parser. Failures
 * surface as ContentError carrying the display name, except in readText, which returns false. Set
 * the root before building paths, since each path is made from the root of that moment.
 */
#include "engine/scene/ContentFile.h"

#include "engine/core/Hash.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>
#include <system_error>
#include <unordered_map>

#ifndef GARAGEM_CONTENT_DIR
#define GARAGEM_CONTENT_DIR "content"
#endif

namespace eng {

namespace Content {
namespace {
// A function-local static is built on first use, so the root can be set or read even while other
// globals are still being constructed.
std::filesystem::path& rootDir() {
    static std::filesystem::path dir = GARAGEM_CONTENT_DIR;
    return dir;
}
}  // namespace

void setRoot(const std::filesystem::path& dir) { rootDir() = dir; }
const std::filesystem::path& root() { return rootDir(); }
}  // namespace Content

namespace {
// The map is allocated and never freed, so code running during static destruction can still look
// records up.
std::unordered_map<std::string, ContentFile::ReadRecord>& readRecords() {
    static auto& records = *new std::unordered_map<std::string, ContentFile::ReadRecord>;  // kept to the end
    return records;
}
}  // namespace

json ContentFile::read(const std::filesystem::path& file, const std::string& display) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw ContentError(display + ": file not found");
    std::string text;
    // Stamped before the bytes are read, so a write that lands during the read is not dated
    // earlier than the record.
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (!readText(file, text)) {
        // Opened again only to choose the message: failing here means the file cannot be opened,
        // succeeding means the read itself failed.
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) throw ContentError(display + ": cannot open the file");
        std::fclose(f);
        throw ContentError(display + ": cannot read the file");
    }
    // Recorded before parsing, so a file with bad JSON has a record too. The normalised path is
    // the key: "a/../b.json" and "b.json" share a record, while a relative and an absolute
    // spelling do not.
    readRecords()[file.lexically_normal().string()] =
        ReadRecord{static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec, hash64(text)};
    return parse(text, display);
}

std::optional<ContentFile::ReadRecord> ContentFile::lastRead(const std::filesystem::path& file) {
    auto& records = readRecords();
    if (auto it = records.find(file.lexically_normal().string()); it != records.end()) return it->second;
    return std::nullopt;
}

// `out` is left untouched when the file cannot be opened; after a failed read it may hold part of
// the text.
bool ContentFile::readText(const std::filesystem::path& file, std::string& out) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    out.clear();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) out.resize(static_cast<size_t>(size));
    size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
    // The file turned out shorter than its size said. The string is cut to what arrived, so no
    // zero padding reaches the parser, and this is a success unless the stream reports an error.
    if (got < out.size()) {
        out.resize(got);
        return std::ferror(f) == 0;
    }
    // A file that grew since its size was taken (or has no size): the rest in pieces.
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) out.append(buffer, n);
    return std::ferror(f) == 0;
}

namespace {

// Scans for brackets without recursion and ignores those inside strings, so "[[[" as text does not
// count. Unbalanced brackets are left for the parser to report.
void checkNesting(std::string_view text, const std::string& display) {
    int depth = 0;
    bool inString = false, escaped = false;
    size_t line = 1, column = 0;
    for (char ch : text) {
        ++column;
        if (ch == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > ContentFile::kMaxNesting)
                throw ContentError(display + ": bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                                   ": nested more than " + std::to_string(ContentFile::kMaxNesting) + " deep");
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
}

}  // namespace

json ContentFile::parse(std::string_view text, const std::string& display) {
    // Well-formed content takes the quick way; anything else goes through the general parser, which
    // reads the rest of JSON and words the errors.
    if (json quick; readJsonQuick(text, quick, ContentFile::kMaxNesting)) return quick;
    // Must come before the general parser, which has no depth limit of its own here. The quick
    // reader also refuses text that is too deep, and this scan gives that case its message.
    checkNesting(text, display);
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Count lines ourselves: the parser's own position is a byte offset.
        size_t end = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string reason = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the reason.
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        throw ContentError(display + ": bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                           ": " + reason);
    } catch (const json::exception& e) {
        // A number too large for a double, and the like.
        std::string reason = e.what();
        // Drops the library's bracketed exception id. Parse errors derive from this exception
        // type, so their handler has to stay first.
        if (auto bracket = reason.find("] "); bracket != std::string::npos) reason = reason.substr(bracket + 2);
        throw ContentError(display + ": bad JSON: " + reason);
    }
}

void ContentFile::checkName(std::string_view name, const char* what) {
    // Builds the error without throwing it. Dumping the name as JSON quotes it and escapes control
    // characters, which keeps the message on one line.
    auto bad = [&](const char* why) {
        return ContentError(std::string(what) + " " + json(std::string(name)).dump() + " " + why);
    };
    if (name.empty()) throw bad("is empty");
    if (name.front() == '/') throw bad("must be relative to the content folder");
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        throw bad("has a character that a content path cannot have");
    std::string_view rest = name;
    while (true) {
        // Takes one part per turn: "Carros/Carro0" gives "Carros", then "Carro0". A doubled or
        // trailing slash yields an empty part and is refused, as "a/" is.
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") throw bad("must name a file inside the content folder");
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
}

std::string ContentFile::shown(const json& value) {
    std::string text = value.dump();
    // 77 bytes plus the three dots make 80, the longest text returned.
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

std::filesystem::path ContentFile::sceneFile(std::string_view name) {
    // Checked before joining, because an absolute right-hand side would replace the root and ".."
    // would climb out of it.
    checkName(name, "scene name");
    return Content::root() / "scenes" / (std::string(name) + ".scene.json");
}

std::filesystem::path ContentFile::templateFile(std::string_view resourcePath) {
    checkName(resourcePath, "resource path");
    return Content::root() / "resources" / (std::string(resourcePath) + ".json");
}

std::string ContentFile::displayName(const std::filesystem::path& file) {
    std::filesystem::path root = Content::root().lexically_normal();
    // Normalising keeps a trailing slash, which leaves the path without a filename; its parent is
    // the same folder with the name back at the end.
    if (!root.empty() && !root.has_filename()) root = root.parent_path();  // a trailing '/'
    std::filesystem::path rel = file.lexically_normal().lexically_relative(root);
    // An empty result means the paths cannot be related, such as one absolute and one relative; a
    // leading ".." means the file lies outside the root.
    if (rel.empty() || *rel.begin() == "..") return file.generic_string();
    std::filesystem::path shown = root.filename().empty() ? rel : root.filename() / rel;
    return shown.generic_string();
}

}  // namespace eng
