/*
 * Registers a content checker at start-up that reads the texture lists, mesh lists and material
 * files under a folder and gathers their problems. It uses the loaders' own reading functions and
 * drops what they return.
 */
#include "engine/render/RenderContentCheck.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/ContentCheck.h"

#include <system_error>

namespace eng {
namespace {
// Initializing this constant is what performs the registration; its value carries no information.
const bool registered = [] {
    registerContentChecker("render", [](const std::filesystem::path& root, std::vector<std::string>& problems) {
        for (auto& p : checkRenderContent(root)) problems.push_back(std::move(p));
    });
    return true;
}();
}  // namespace

std::vector<std::string> checkRenderContent(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    Texture::readContentLists(root, problems);
    Mesh::readContentLists(root, problems);
    const auto dir = root / "materials";
    std::error_code ec;
    // A content folder without materials is not a problem.
    if (!std::filesystem::is_directory(dir, ec)) return problems;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Gives the name that Material::byName would take: materials/cars/red.json becomes
        // "cars/red".
        auto rel = std::filesystem::relative(it->path(), dir, ec).replace_extension();
        Material::readFile(it->path(), rel.generic_string(), root, problems);
    }
    return problems;
}

}  // namespace eng
