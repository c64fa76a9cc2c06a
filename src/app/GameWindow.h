#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (functions through libepoxy).
// Opening fails with a WindowError that says why (no display, no OpenGL 3.3).
#include "app/Picture.h"

#include <stdexcept>
#include <string>

struct SDL_Window;

namespace app {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowSize {
    int width = 1280, height = 720;
};

class GameWindow {
public:
    GameWindow(WindowSize size, const std::string& title);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The drawable size in pixels (it follows the window when the player resizes it).
    int width() const;
    int height() const;
    SDL_Window* handle() const { return window_; }

    // Shows what was drawn.
    void present();
    // What the back buffer holds now (before present), top row first.
    Picture readPixels() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace app
