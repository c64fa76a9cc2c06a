#pragma once
// A material: a name and colour, float and texture properties by name, as a front end would hand them
// to a shader. The main colour is "_Color" and the main texture "_MainTex".
//
// Shared materials are content assets: content/materials/NAME.json is the material NAME (NAME may
// contain '/' for subfolders), read the first time NAME is asked for:
//     { "colors":   { "_Color": [1, 1, 1, 1], "_CorVeiculo": [0.8, 0.1, 0.1, 1] },
//       "floats":   { "_Glossiness": 0.5, "_Metallic": 0 },
//       "textures": { "_MainTex": "carro0", "_Skin": null } }
// Every key is optional; a colour is [r, g, b] or [r, g, b, a]; a texture is a texture name (see
// Texture.h) or null for none. Renderers never change a shared material: each renderer works on its own
// copies named "<name> (Instance)" (see Renderer.h).
//
// Setting a property that the material does not have adds it; reading one gives black, 0 or none.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct MaterialColor {
    std::string name;
    Color value;
    static void reflect(RecordBuilder<MaterialColor>& r) { r.field("name", &MaterialColor::name).field("value", &MaterialColor::value); }
};
struct MaterialFloat {
    std::string name;
    float value = 0;
    static void reflect(RecordBuilder<MaterialFloat>& r) { r.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value); }
};
struct MaterialTexture {
    std::string name;
    const Texture* value = nullptr;
    static void reflect(RecordBuilder<MaterialTexture>& r) {
        r.field("name", &MaterialTexture::name).field("value", &MaterialTexture::value);
    }
};

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& c);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    const Texture* GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, const Texture* t);  // nullptr: none
    // True when the material has a colour, float or texture property of that name.
    bool HasProperty(std::string_view property) const;

    // The main colour ("_Color") and main texture ("_MainTex").
    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& c) { SetColor("_Color", c); }
    const Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(const Texture* t) { SetTexture("_MainTex", t); }

    const std::vector<MaterialColor>& colors() const { return colors_; }
    const std::vector<MaterialFloat>& floats() const { return floats_; }
    const std::vector<MaterialTexture>& textures() const { return textures_; }

    // A per-renderer copy: the same properties, named "<name> (Instance)".
    Material instance() const;
    static std::string instanceName(std::string_view sharedName) { return std::string(sharedName) + " (Instance)"; }

    // ---- shared materials (assets) ----
    // The shared material of that name: one declared in code, else content/materials/NAME.json of the
    // current content folder; nullptr (with a log line for a broken file) when there is none.
    static const Material* byName(std::string_view name);
    // Declares a shared material in code (tests, built-in assets). Declaring a name twice returns the first.
    static const Material* declare(Material m);
    static const char* assetKind() { return "material"; }
    // Reads one material file; its textures are looked up under the content folder `root`. Problems
    // name the file; a bad property is left out, the rest is kept.
    static Material readFile(const std::filesystem::path& file, std::string name, const std::filesystem::path& root,
                             std::vector<std::string>& problems);

    // Scripts and front ends see the properties as three lists.
    static void reflect(RecordBuilder<Material>& r);

private:
    std::string name_;
    std::vector<MaterialColor> colors_;
    std::vector<MaterialFloat> floats_;
    std::vector<MaterialTexture> textures_;
};

}  // namespace eng
