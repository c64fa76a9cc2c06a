#pragma once
// A mesh is a named asset, like a texture: content and game code refer to it by name and a front end
// draws it; the engine keeps only the name. Meshes are listed in content/meshes/*.json:
//     { "meshes": [ "leo_corpo0", "leo_corpo1" ] }
// read the first time a name is asked for under a content folder. A field of type `const Mesh*` is
// read from a scene file as the mesh's name; null (or "") is none and an unknown name is a content
// error.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Mesh {
public:
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The mesh of that name: declared in code, else listed in the current content folder.
    static const Mesh* byName(std::string_view name);
    static const Mesh* byName(std::string_view name, const std::filesystem::path& root);
    // Declares a mesh in code (tests). Declaring a name twice returns the first.
    static const Mesh* declare(std::string_view name);
    static const char* assetKind() { return "mesh"; }

    // Every mesh name listed under `root`/meshes; each problem is a line naming the file.
    static std::vector<std::string> readContentLists(const std::filesystem::path& root, std::vector<std::string>& problems);

private:
    std::string name_;
};

}  // namespace eng
