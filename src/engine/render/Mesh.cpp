/*
 * Finds meshes by name, first among those declared in code and then among the names listed under a
 * content folder. The first content lookup for a folder reads all its lists, logs their problems
 * and caches the result, so later lookups there don't touch the disk. Both stores are static and
 * only ever add meshes.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"
#include "engine/scene/SceneManager.h"

#include <map>
#include <memory>

namespace eng {
namespace {

using MeshMap = std::map<std::string, std::unique_ptr<Mesh>, std::less<>>;

MeshMap& declared() {
    static MeshMap m;
    return m;
}

// Per content folder; never released, so pointers held by components stay valid.
const MeshMap& meshesOf(const std::filesystem::path& root) {
    static std::map<std::string, MeshMap, std::less<>> all;
    const std::string key = root.generic_string();
    // Even a folder with no meshes has an entry after its first read, so a list changed on disk
    // later is not noticed.
    if (auto it = all.find(key); it != all.end()) return it->second;
    // References into a std::map survive later insertions, so the result stays good when another
    // folder is added.
    MeshMap& map = all[key];
    std::vector<std::string> problems;
    for (std::string& n : Mesh::readContentLists(root, problems)) {
        // The mesh takes its copy of the name before the next line moves the string into the key.
        auto mesh = std::make_unique<Mesh>(n);
        map.emplace(std::move(n), std::move(mesh));
    }
    for (const auto& p : problems) log::error("{}", p);
    return map;
}

}  // namespace

const Mesh* Mesh::byName(std::string_view name) { return byName(name, Content::root()); }

// A declared mesh wins over a listed one of the same name, whatever the root.
const Mesh* Mesh::byName(std::string_view name, const std::filesystem::path& root) {
    if (auto it = declared().find(name); it != declared().end()) return it->second.get();
    const MeshMap& c = meshesOf(root);
    auto it = c.find(name);
    return it == c.end() ? nullptr : it->second.get();
}

const Mesh* Mesh::declare(std::string_view name) {
    auto& d = declared();
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    return d.emplace(std::string(name), std::make_unique<Mesh>(std::string(name))).first->second.get();
}

// Bad entries are reported and skipped one by one, while a file of the wrong shape is skipped
// whole. Returned names are unique and not empty.
std::vector<std::string> Mesh::readContentLists(const std::filesystem::path& root, std::vector<std::string>& problems) {
    std::vector<std::string> out;
    std::map<std::string, std::string, std::less<>> seen;  // name -> file that listed it first
    for (const auto& file : AssetFile::jsonFilesIn(root / "meshes")) {
        auto j = AssetFile::read(file, problems);
        if (!j) continue;
        const std::string at = AssetFile::where(file);
        // "meshes" must be the only key, so a file with an extra key is refused too.
        if (!j->is_object() || j->size() != 1 || !j->contains("meshes") || !(*j)["meshes"].is_array()) {
            problems.push_back(at + "expected {\"meshes\": [...]}");
            continue;
        }
        const auto& list = (*j)["meshes"];
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string entry = at + "meshes[" + std::to_string(i) + "]: ";
            if (!list[i].is_string() || list[i].get<std::string>().empty()) {
                problems.push_back(entry + "expected a mesh name, got " + list[i].dump());
                continue;
            }
            std::string name = list[i].get<std::string>();
            // Duplicates are tracked across files: "leo" in a.json and again in b.json, read in
            // that order, is reported for b.json and points back to a.json.
            if (auto s = seen.find(name); s != seen.end()) {
                problems.push_back(entry + "mesh \"" + name + "\" is already listed in " + s->second);
                continue;
            }
            seen.emplace(name, file.filename().string());
            out.push_back(std::move(name));
        }
    }
    return out;
}

}  // namespace eng
