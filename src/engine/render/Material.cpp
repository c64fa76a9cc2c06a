/*
 * Keeps a material's properties in three lists searched by name, and hands out shared materials by
 * pointer. A lookup by name tries the materials declared in code, then those already read from the
 * current content folder, then the disk. Reading a file goes through the same setters that callers
 * use, so a loaded material and one built in code follow the same rules. Both stores are static
 * and own their materials through unique_ptr, so a returned pointer stays valid while other
 * materials are added.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

namespace eng {
namespace {

// Points into the list itself, so the result holds only until the list next grows or is replaced.
template <class P>
const P* findProp(const std::vector<P>& list, std::string_view name) {
    for (const auto& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

// Overwrites in place or appends, so a name occurs once per list among the properties set here,
// and they keep the order in which they were first set.
template <class P, class V>
void setProp(std::vector<P>& list, std::string_view name, const V& v) {
    for (auto& p : list)
        if (p.name == name) {
            p.value = v;
            return;
        }
    list.push_back({std::string(name), v});
}

using MaterialMap = std::map<std::string, std::unique_ptr<Material>, std::less<>>;

// A static inside a function is built on first call, so declare() also works from another file's
// static initializer.
MaterialMap& declared() {
    static MaterialMap m;
    return m;
}

// Content materials by "<content folder>|<name>"; a name whose file is missing or broken maps to
// nullptr so it is looked for once. Materials are never released (renderers keep pointers to them).
std::map<std::string, std::unique_ptr<Material>, std::less<>>& contentMaterials() {
    static std::map<std::string, std::unique_ptr<Material>, std::less<>> m;
    return m;
}

bool isColorJson(const nlohmann::json& v) {
    return v.is_array() && (v.size() == 3 || v.size() == 4) &&
           std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); });
}

}  // namespace

Color Material::GetColor(std::string_view property) const {
    auto* p = findProp(colors_, property);
    return p ? p->value : Color::black();
}
void Material::SetColor(std::string_view property, const Color& c) { setProp(colors_, property, c); }
float Material::GetFloat(std::string_view property) const {
    auto* p = findProp(floats_, property);
    return p ? p->value : 0.0f;
}
void Material::SetFloat(std::string_view property, float v) { setProp(floats_, property, v); }
const Texture* Material::GetTexture(std::string_view property) const {
    auto* p = findProp(textures_, property);
    return p ? p->value : nullptr;
}
void Material::SetTexture(std::string_view property, const Texture* t) { setProp(textures_, property, t); }

// A texture property set to none still counts, because the entry is looked for and not its value.
bool Material::HasProperty(std::string_view property) const {
    return findProp(colors_, property) || findProp(floats_, property) || findProp(textures_, property);
}

// The copy owns its property lists but points to the same textures. The suffix is added each time:
// an instance of "Paint (Instance)" is named "Paint (Instance) (Instance)".
Material Material::instance() const {
    Material m = *this;
    m.name_ = instanceName(name_);
    return m;
}

void Material::reflect(RecordBuilder<Material>& r) {
    r.field("name", &Material::name_)
        .field("colors", &Material::colors_)
        .field("floats", &Material::floats_)
        .field("textures", &Material::textures_);
}

const Material* Material::declare(Material m) {
    auto& d = declared();
    if (auto it = d.find(m.name()); it != d.end()) return it->second.get();
    // Copied before m is moved from, since its name can't be relied on afterwards.
    std::string key = m.name();
    auto owned = std::make_unique<Material>(std::move(m));
    const Material* raw = owned.get();
    d.emplace(std::move(key), std::move(owned));
    return raw;
}

const Material* Material::byName(std::string_view name) {
    auto& d = declared();
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    // The name becomes part of a file path below, so it is tested before the disk is touched; a
    // refused name is not cached.
    if (!AssetFile::isSafeName(name)) return nullptr;
    const auto& root = Content::root();
    // The folder is part of the key, so the same name under two content folders gives two
    // materials: root "content" and name "cars/red" make "content|cars/red".
    std::string key = root.generic_string() + "|" + std::string(name);
    auto& cache = contentMaterials();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto file = root / "materials" / (std::string(name) + ".json");
    std::unique_ptr<Material> loaded;
    std::error_code ec;
    // With an error code, a failed check counts as a missing file and does not throw.
    if (std::filesystem::exists(file, ec)) {
        std::vector<std::string> problems;
        // A file that exists gives a material even if parts of it are bad; the pointer stays null
        // only when no file is found.
        loaded = std::make_unique<Material>(readFile(file, std::string(name), root, problems));
        for (const auto& p : problems) log::error("{}", p);
    }
    const Material* raw = loaded.get();
    cache.emplace(std::move(key), std::move(loaded));
    return raw;
}

// Hands back a material in every case: an unreadable file gives one that has its name and no
// properties, with the reason in `problems`.
Material Material::readFile(const std::filesystem::path& file, std::string name, const std::filesystem::path& root,
                            std::vector<std::string>& problems) {
    Material m(std::move(name));
    auto j = AssetFile::read(file, problems);
    if (!j) return m;
    const std::string at = AssetFile::where(file);
    if (!j->is_object()) {
        problems.push_back(at + "expected an object with \"colors\", \"floats\" and \"textures\"");
        return m;
    }
    for (auto& [section, props] : j->items()) {
        if (section != "colors" && section != "floats" && section != "textures") {
            problems.push_back(at + "unknown key \"" + section + "\"");
            continue;
        }
        if (!props.is_object()) {
            problems.push_back(at + section + ": expected an object of properties");
            continue;
        }
        for (auto& [prop, v] : props.items()) {
            const std::string here = at + section + "." + prop + ": ";
            if (section == "colors") {
                if (!isColorJson(v)) {
                    problems.push_back(here + "expected [r, g, b] or [r, g, b, a], got " + v.dump());
                    continue;
                }
                // Three numbers mean opaque: [0.8, 0.1, 0.1] is stored with alpha 1.
                m.SetColor(prop, Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f));
            } else if (section == "floats") {
                if (!v.is_number()) {
                    problems.push_back(here + "expected a number, got " + v.dump());
                    continue;
                }
                m.SetFloat(prop, v.get<float>());
            } else {
                // Null and "" both store the property with no texture, so HasProperty still finds
                // it.
                if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
                    m.SetTexture(prop, nullptr);
                } else if (!v.is_string()) {
                    problems.push_back(here + "expected a texture name or null, got " + v.dump());
                } else if (const Texture* t = Texture::byName(v.get<std::string>(), root)) {
                    m.SetTexture(prop, t);
                } else {
                    problems.push_back(here + "unknown texture \"" + v.get<std::string>() + "\"");
                    // An unknown texture keeps its property, set to none, whereas a value of the
                    // wrong type adds no property.
                    m.SetTexture(prop, nullptr);
                }
            }
        }
    }
    return m;
}

}  // namespace eng
