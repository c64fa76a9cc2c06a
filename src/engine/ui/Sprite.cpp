/*
 * Keeps one shared table of sprites by name, filled by declare() and by lookups that fall back to
 * a texture.
 */
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>

namespace eng {
namespace {
// The transparent std::less<> lets find() take a string_view without building a string.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& sprites() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> s;
    return s;
}
}  // namespace

const Sprite* Sprite::byName(std::string_view name) {
    auto& s = sprites();
    if (auto it = s.find(name); it != s.end()) return it->second.get();
    if (const Texture* t = Texture::byName(name)) return declare(name, t);
    return nullptr;
}

const Sprite* Sprite::declare(std::string_view name, const Texture* texture) {
    auto& s = sprites();
    if (auto it = s.find(name); it != s.end()) return it->second.get();
    auto sp = std::make_unique<Sprite>(std::string(name), texture);
    const Sprite* raw = sp.get();
    // Moving the unique_ptr leaves the sprite where it is, so the returned pointer stays good as
    // the table grows.
    s.emplace(std::string(name), std::move(sp));
    return raw;
}

}  // namespace eng
