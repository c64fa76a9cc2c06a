#pragma once
// Reading the small JSON files that named assets (textures, materials, animator controllers) are
// declared in. A problem is returned as text that names the file, never thrown, so that a broken file
// costs its assets and nothing else.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AssetFile {
public:
    // Parses the file. On failure adds "<file>: <reason>" (with line and column for bad JSON) and
    // returns nothing.
    static std::optional<nlohmann::json> read(const std::filesystem::path& file, std::vector<std::string>& problems);

    // True when `name` may name an asset file below a content folder: not empty, no "..", no leading
    // '/', no backslash. Asset names come from content and scripts, so they must not reach outside.
    static bool isSafeName(std::string_view name);

    // The JSON files directly inside `dir`, sorted by name (empty when the folder does not exist).
    static std::vector<std::filesystem::path> jsonFilesIn(const std::filesystem::path& dir);

    // "file: " prefix used for problems ("content/materials/CorCarro.json: "; see ContentFile::displayName).
    static std::string where(const std::filesystem::path& file);
};

}  // namespace eng
