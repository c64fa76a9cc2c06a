#pragma once
// A texture is a named asset: game code and content refer to it by name; a front end draws it. The
// engine keeps no pixels, only the name, a size and a representative colour a text front end can show.
//
// Textures come from two places:
//   - declared in code (`declare`, used by tests and built-in assets);
//   - declared in content: every file content/textures/*.json lists textures, read the first time a
//     name is asked for under a content folder:
//         { "textures": [ "carro0_skin1",
//                         { "name": "aro_cromado", "width": 512, "height": 512, "color": [0.8, 0.8, 0.8, 1] } ] }
//     A plain string declares a texture with size 0 x 0 and a white colour.
// A field of type `const Texture*` is read from a scene file as the texture's name; null (or "") is
// none (nullptr) and an unknown name is a content error.
#include "engine/core/Math.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture {
public:
    Texture(std::string name, int w, int h, Color color = Color::white())
        : name_(std::move(name)), width_(w), height_(h), color_(color) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Color color() const { return color_; }

    // The texture of that name: one declared in code, else one listed in the current content folder
    // (eng::Content::root()); nullptr when there is none.
    static const Texture* byName(std::string_view name);
    // The same, looking in the content folder `root` (content checks of another folder).
    static const Texture* byName(std::string_view name, const std::filesystem::path& root);
    // Declares a texture in code (tests, built-in assets). Declaring a name twice returns the first.
    static const Texture* declare(std::string_view name, int width = 0, int height = 0, Color color = Color::white());
    static const char* assetKind() { return "texture"; }

    // Reads every texture list under `root`/textures. Each problem (a broken file, a bad entry, a name
    // listed twice) is a line naming the file. Returns the textures in file and list order.
    static std::vector<Texture> readContentLists(const std::filesystem::path& root, std::vector<std::string>& problems);

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    Color color_ = Color::white();
};

}  // namespace eng
