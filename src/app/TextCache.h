#pragma once
// Interface texts turned into OpenGL textures with SDL2_ttf: white glyphs on clear, tinted when
// drawn. A text's texture is kept while it is drawn and dropped after a few frames unused. With no
// font file the window shows no texts (one log line says so).
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace app {

class TextCache {
public:
    struct Entry {
        GLuint texture = 0;
        int width = 0, height = 0;  // pixels
        uint64_t lastUsed = 0;
    };

    explicit TextCache(std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool available() const { return ok_; }
    // The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrapping); nullptr
    // for an empty text or when no font is there.
    const Entry* get(const std::string& text, int pixelSize, int wrapWidth);
    // Ends a frame: textures unused for a while are dropped.
    void endFrame();

private:
    TTF_Font* font(int pixelSize);

    std::filesystem::path fontFile_;
    bool ok_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int>, Entry> entries_;
    uint64_t frame_ = 1;
};

}  // namespace app
