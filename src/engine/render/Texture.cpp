/*
 * Finds textures by name in two stores: those declared in code and those listed in a content
 * folder. A lookup tries the declared ones first, then the folder's map, which is filled through
 * `readContentLists` on the first request and served from memory afterwards. Both stores own their
 * textures through unique_ptr and never drop one, so the raw pointers handed out last as long as
 * the stores. `readContentLists` itself touches neither store, so it can also be called just to
 * collect problems.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>
#include <memory>

namespace eng {
namespace {

using TextureMap = std::map<std::string, std::unique_ptr<Texture>, std::less<>>;

TextureMap& declared() {
    static TextureMap t;
    return t;
}

// Content textures per content folder. Textures are never released, so pointers held by materials and
// components stay valid when a test or the program switches folders.
std::map<std::string, TextureMap, std::less<>>& contentTextures() {
    static std::map<std::string, TextureMap, std::less<>> t;
    return t;
}

// The key is the path's text as given, so two spellings of one folder are read and kept
// separately.
const TextureMap& texturesOf(const std::filesystem::path& root) {
    auto& all = contentTextures();
    std::string key = root.generic_string();
    auto it = all.find(key);
    if (it != all.end()) return it->second;
    // The entry is made before the lists are read, so a folder without textures is remembered too.
    // Its problems are logged once, and later changes to its files are not seen.
    TextureMap& map = all[key];
    std::vector<std::string> problems;
    for (Texture& t : Texture::readContentLists(root, problems)) {
        // The name is copied out first, because the texture it belongs to is moved away in the
        // next statement.
        std::string n = t.name();
        map.emplace(std::move(n), std::make_unique<Texture>(std::move(t)));
    }
    for (const auto& p : problems) log::error("{}", p);
    return map;
}

}  // namespace

const Texture* Texture::byName(std::string_view name) { return byName(name, Content::root()); }

const Texture* Texture::byName(std::string_view name, const std::filesystem::path& root) {
    auto& d = declared();
    // A declared texture hides a listed one of the same name, and finding it here means the
    // content folder is not read at all.
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    const TextureMap& c = texturesOf(root);
    auto it = c.find(name);
    return it == c.end() ? nullptr : it->second.get();
}

const Texture* Texture::declare(std::string_view name, int width, int height, Color color) {
    auto& t = declared();
    auto it = t.find(name);
    // The first declaration wins whole: the size and colour of a later call are ignored, and
    // pointers already handed out keep their meaning.
    if (it != t.end()) return it->second.get();
    auto tex = std::make_unique<Texture>(std::string(name), width, height, color);
    const Texture* raw = tex.get();
    t.emplace(std::string(name), std::move(tex));
    return raw;
}

std::vector<Texture> Texture::readContentLists(const std::filesystem::path& root, std::vector<std::string>& problems) {
    std::vector<Texture> out;
    // Shared by all the files of the folder, so a name repeated in another file is caught as well
    // as one repeated in the same list.
    std::map<std::string, std::string, std::less<>> seen;  // name -> file that listed it first
    for (const auto& file : AssetFile::jsonFilesIn(root / "textures")) {
        auto j = AssetFile::read(file, problems);
        if (!j) continue;
        const std::string at = AssetFile::where(file);
        if (!j->is_object() || !j->contains("textures") || !(*j)["textures"].is_array()) {
            problems.push_back(at + "expected {\"textures\": [...]}");
            continue;
        }
        // An unknown key beside the list is reported, but the textures of the file are still read.
        for (auto& [key, v] : j->items())
            if (key != "textures") problems.push_back(at + "unknown key \"" + key + "\"");
        const auto& list = (*j)["textures"];
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            const std::string entry = at + "textures[" + std::to_string(i) + "]: ";
            std::string name;
            int w = 0, h = 0;
            Color c = Color::white();
            if (e.is_string()) {
                name = e.get<std::string>();
            } else if (e.is_object()) {
                // The loop goes on after a bad key, so all the faults of an entry are reported
                // before the entry is dropped.
                bool ok = true;
                for (auto& [key, v] : e.items()) {
                    // A known key with an unfit value ends in the last branch just as an unknown
                    // key does: a width of 70000 or a colour of two numbers is reported there. The
                    // range is tested on a 64-bit number before the int is taken, so a huge value
                    // cannot be cut down into a valid one.
                    if (key == "name" && v.is_string()) name = v.get<std::string>();
                    else if ((key == "width" || key == "height") && v.is_number_integer() && v.get<int64_t>() >= 0 &&
                             v.get<int64_t>() <= 65536)
                        (key == "width" ? w : h) = v.get<int>();
                    else if (key == "color" && v.is_array() && (v.size() == 3 || v.size() == 4) &&
                             std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); }))
                        c = Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f);
                    else {
                        problems.push_back(entry + "bad or unknown key \"" + key + "\": " + v.dump());
                        ok = false;
                    }
                }
                if (!ok) continue;
            } else {
                problems.push_back(entry + "expected a name or {\"name\": ...}, got " + e.dump());
                continue;
            }
            // Reached by an empty string as well as by an object without "name".
            if (name.empty()) {
                problems.push_back(entry + "a texture needs a name");
                continue;
            }
            if (auto s = seen.find(name); s != seen.end()) {
                problems.push_back(entry + "texture \"" + name + "\" is already listed in " + s->second);
                continue;
            }
            // Only an accepted entry claims its name, so a faulty one does not block a correct one
            // further on. This must come before the name is moved into the texture.
            seen.emplace(name, file.filename().string());
            out.emplace_back(std::move(name), w, h, c);
        }
    }
    return out;
}

}  // namespace eng
