/*
 * Sends a frame to an offscreen framebuffer when its size differs from the window's, then
 * stretches it over the window. begin() chooses the target and stores the sizes that finish()
 * copies with, so drawing belongs between the two. The buffers are kept from frame to frame while
 * the drawing size stays the same.
 */
#include "app/DrawTarget.h"

namespace app {

DrawTarget::~DrawTarget() { release(); }

void DrawTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero ids make a second release harmless, and the zero size makes the next offscreen begin()
    // allocate again.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void DrawTarget::begin(int width, int height, int windowWidth, int windowHeight) {
    drawWidth_ = width;
    drawHeight_ = height;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    // 1280x720 in a 1920x1080 window goes offscreen; an equal or zero size draws directly.
    offscreen_ = width > 0 && height > 0 && (width != windowWidth || height != windowHeight);
    if (!offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (width != width_ || height != height_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // The driver cannot draw at that size: draw at the window's.
            release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Makes finish() skip the copy from the framebuffer just deleted.
            offscreen_ = false;
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void DrawTarget::finish() {
    if (!offscreen_) return;
    // The scissor test clips blits too, so a clip left on would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawWidth_, drawHeight_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
