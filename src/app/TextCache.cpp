/*
 * Rasterises strings with SDL2_ttf and hands out OpenGL textures, keyed by text, clamped pixel
 * size and wrap width. A lookup either marks a stored entry as used in the current frame or
 * renders, uploads and stores a new one, opening the font at that size on first need. The
 * frame-end call drops stale entries and advances the counter the lookups stamp. Lookups that
 * miss, eviction and destruction call OpenGL, so they need the context current.
 */
#include "app/TextCache.h"

#include "engine/core/Log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace app {

TextCache::TextCache(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        eng::log::warn("The window shows no texts: the font library did not start ({})", TTF_GetError());
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontFile_, ec)) {
        eng::log::warn("The window shows no texts: the font {} is missing", fontFile_.string());
        TTF_Quit();
        return;
    }
    ok_ = true;
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
    // Fonts close before TTF_Quit, as they belong to the running library; a null one is a size
    // that failed to open.
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ok_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!f) eng::log::warn("The font {} does not open at size {}: {}", fontFile_.string(), pixelSize, TTF_GetError());
    // A failed open is stored as null too, so each bad size is tried and logged once.
    fonts_.emplace(pixelSize, f);
    return f;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, int wrapWidth) {
    if (!ok_ || text.empty()) return nullptr;
    // Clamping comes before the key is built, so sizes 300 and 256 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 256);
    wrapWidth = std::clamp(wrapWidth, 0, 16384);
    auto key = std::make_tuple(text, pixelSize, wrapWidth);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // A stored texture of 0 is a remembered failure: no second attempt while the text keeps
        // being asked for.
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* f = font(pixelSize)) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                                       : TTF_RenderUTF8_Blended(f, text.c_str(), white);
        // On a little-endian machine this packed format lies in memory as R, G, B, A, the byte
        // order glTexImage2D is told below.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (rgba) {
            glGenTextures(1, &e.texture);
            glBindTexture(GL_TEXTURE_2D, e.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // SDL may pad rows, so the pitch in bytes becomes a row length in 4-byte pixels; it is
            // set back to 0 afterwards for other uploads.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            e.width = rgba->w;
            e.height = rgba->h;
        }
        if (rgba) SDL_FreeSurface(rgba);
        if (s) SDL_FreeSurface(s);
    }
    // Map nodes do not move, so the returned pointer holds until endFrame erases the entry.
    auto [it, _] = entries_.emplace(std::move(key), e);
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::endFrame() {
    constexpr uint64_t kKeepFrames = 120;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives the check in frame 130 (120 is not above 120)
        // and goes in frame 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace app
