#pragma once
// Where a frame is drawn when the game's resolution is not the window's: an offscreen picture of the
// game's drawing size (colour and depth), stretched over the window when the frame is done. At the
// window's own size it draws into the window directly. Needs a current context while it lives.
#include <epoxy/gl.h>

namespace app {

class DrawTarget {
public:
    DrawTarget() = default;
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    // Makes the next drawing go to a picture of width x height pixels (the window's own when that is
    // its size).
    void begin(int width, int height, int windowWidth, int windowHeight);
    // Puts what was drawn on the window, filtered, and leaves the window's framebuffer bound.
    void finish();

private:
    void release();
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;  // of the offscreen picture
    int drawWidth_ = 0, drawHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
    bool offscreen_ = false;
};

}  // namespace app
