/*
 * Turns asset declaration files into JSON values and checks asset names and folders. Reading tries
 * the quick parser first and falls back on the general one. Bad JSON ends in a problem text and an
 * unreadable folder in a shorter list, so a caller can go on with the remaining files.
 */
#include "engine/render/AssetFile.h"

#include "engine/scene/ContentFile.h"
#include "engine/scene/JsonReader.h"

#include <algorithm>
#include <system_error>

namespace eng {

std::string AssetFile::where(const std::filesystem::path& file) { return ContentFile::displayName(file) + ": "; }

std::optional<nlohmann::json> AssetFile::read(const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::string text;
    if (!ContentFile::readText(file, text)) {
        problems.push_back(where(file) + "cannot be opened");
        return std::nullopt;
    }
    // Well-formed files take the quick reader (it reads what the general parser reads); anything else
    // goes to the general parser, which words the problem.
    if (nlohmann::json quick; readJsonQuick(text, quick, ContentFile::kMaxNesting)) return quick;
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep "parse error at line L, column C: ...".
        std::string msg = e.what();
        // Cuts only a message that starts with the tag; close + 2 steps over the bracket and the
        // space after it.
        if (auto close = msg.find("] "); msg.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            msg = msg.substr(close + 2);
        problems.push_back(where(file) + msg);
        return std::nullopt;
    }
}

bool AssetFile::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= lets the loop run once more after a trailing slash: for "a/" start becomes 2, the
    // size, and the empty last part is refused. Parts are compared whole, so "a..b" passes.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::vector<std::filesystem::path> AssetFile::jsonFilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    // An error ends the walk and keeps the files found so far.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") out.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
