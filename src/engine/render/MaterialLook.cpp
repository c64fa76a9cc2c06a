/*
 * Turns a material's named properties into the numbers of a Surface, using the role lists to
 * decide which property plays which part. The main colour is worked out first, because glow is a
 * share of it. Bad numbers are clamped, replaced by a default or zeroed on the way, so a finite
 * colour and emission come out.
 */
#include "engine/render/MaterialLook.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// The role names form the outer loop, so their order decides and not the material's: with roles
// "_Tint", "_Color", a material that lists "_Color" first still gives its "_Tint".
const MaterialColor* findColor(const Material& m, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        for (const MaterialColor& c : m.colors())
            if (c.name == n) return &c;
    return nullptr;
}

const MaterialFloat* findFloat(const Material& m, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        for (const MaterialFloat& f : m.floats())
            if (f.name == n) return &f;
    return nullptr;
}

// An entry with no texture is passed over, so a later role name can still supply one.
const Texture* findTexture(const Material& m, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        for (const MaterialTexture& t : m.textures())
            if (t.name == n && t.value) return t.value;
    return nullptr;
}

// A stored number as a fraction: out of range or not a number reads as the nearest end, or `fallback`.
float fraction(const MaterialFloat* f, float fallback) {
    if (!f || std::isnan(f->value)) return fallback;
    return clamp01(f->value);
}

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

// The texture also tints the fallback: a red of 0.8 under a texture red of 0.5 gives 0.4.
Color MaterialLook::mainColor(const Material& m, const MaterialRoles& roles, const Color& fallback) {
    const MaterialColor* c = findColor(m, roles.color);
    Color out = c ? c->value : fallback;
    if (const Texture* t = findTexture(m, roles.texture)) {
        const Color tc = t->color();
        out = {out.r * tc.r, out.g * tc.g, out.b * tc.b, out.a * tc.a};
    }
    return out;
}

Surface MaterialLook::read(const Material& m, const MaterialRoles& roles) {
    Surface s;
    const Color c = mainColor(m, roles, Color::white());
    s.color = glm::clamp(rgb(c), Vec3(0), Vec3(1));
    s.alpha = std::isnan(c.a) ? 1.0f : clamp01(c.a);
    s.metallic = fraction(findFloat(m, roles.metallic), s.metallic);
    s.smoothness = fraction(findFloat(m, roles.smoothness), s.smoothness);
    if (const MaterialColor* e = findColor(m, roles.emission)) s.emission = glm::max(rgb(e->value), Vec3(0));
    // Uses the colour already clamped above: 0.5 with a glow of 2 adds 1.0. Emission may pass 1,
    // but the glow factor stops at 8.
    if (const MaterialFloat* g = findFloat(m, roles.glow); g && g->value > 0 && std::isfinite(g->value))
        s.emission += s.color * std::min(g->value, 8.0f);
    // Comparisons with NaN are false, so the clamps above need not remove it; what is still not
    // finite becomes 0 here.
    for (float* v : {&s.color.r, &s.color.g, &s.color.b, &s.emission.r, &s.emission.g, &s.emission.b})
        if (!std::isfinite(*v)) *v = 0;
    return s;
}

}  // namespace eng
