#pragma once
// A sprite is a named picture for interface images. Content names sprites like textures: a sprite
// name is either a sprite declared with `declare`, or the name of a texture (the render module
// declares textures from content), in which case the sprite showing that whole texture is made on
// first use. An unknown name is a content error; "none" (null in files) is an empty image.
#include "engine/render/Texture.h"

#include <string>
#include <string_view>

namespace eng {

class Sprite {
public:
    Sprite(std::string name, const Texture* texture) : name_(std::move(name)), texture_(texture) {}

    const std::string& name() const { return name_; }
    // The texture the sprite shows, or nullptr for a sprite declared without one.
    const Texture* texture() const { return texture_; }

    // The sprite of that name (declared, or made from the texture of that name), or nullptr.
    static const Sprite* byName(std::string_view name);
    // Declares a sprite (content loading and tests). Declaring a name twice returns the first.
    static const Sprite* declare(std::string_view name, const Texture* texture = nullptr);
    static const char* assetKind() { return "sprite"; }

private:
    std::string name_;
    const Texture* texture_ = nullptr;
};

}  // namespace eng
