#include "app/GameWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace app {

namespace {

// SDL falls back to drawing off screen when no display answers; a player would see nothing, so that
// counts as no display unless SDL_VIDEODRIVER asks for it by name.
bool invisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string d = driver;
    if (d != "offscreen" && d != "dummy" && d != "evdev") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || d != asked;
}

}  // namespace

GameWindow::GameWindow(WindowSize size, const std::string& title) {
    // Without a display to name there is nothing to try (and SDL's probing would print noise).
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool haveX11 = x11 && *x11, haveWayland = wayland && *wayland;
    if (!haveX11 && !haveWayland && !SDL_getenv("SDL_VIDEODRIVER"))
        throw WindowError("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // Only the drivers of the displays named, which show a window to the player; a display that is
    // busy (a virtual one under load) may refuse a connection, so it is asked again before giving up.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, haveX11 && haveWayland ? "x11,wayland" : haveX11 ? "x11" : "wayland");
    std::string why;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0) SDL_Delay(250);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            if (!invisibleDriver()) {
                why.clear();
                break;
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            why = "no display answers";
        } else {
            why = SDL_GetError();
        }
    }
    if (!why.empty()) throw WindowError("no display: " + why);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("the window does not open: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);  // the front end paces frames itself
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("OpenGL 3.3 is needed; this display offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                          std::to_string(epoxy_gl_version() % 10));
    }
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL in use lets go of what SDL keeps for the whole run (its system bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int GameWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GameWindow::present() { SDL_GL_SwapWindow(window_); }

Picture GameWindow::readPixels() const {
    Picture p;
    p.width = width();
    p.height = height();
    if (p.width <= 0 || p.height <= 0) return {};
    const size_t row = static_cast<size_t>(p.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(p.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    for (int y = 0; y < p.height; ++y)
        std::copy_n(bottomUp.data() + row * static_cast<size_t>(p.height - 1 - y), row, p.rgba.data() + row * static_cast<size_t>(y));
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // the window is opaque
    return p;
}

}  // namespace app
