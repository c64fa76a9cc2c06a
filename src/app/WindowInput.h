#pragma once
// The window's events fed to the engine's input: keys by the engine's key names, the mouse (its
// position and buttons) and fingers with their ids, all in the engine's screen pixels (origin
// bottom-left, Screen.h) whatever the window's size. Mouse events SDL makes up from touches are
// left out, so a finger counts once. Losing the focus lets go of everything held.
#include <SDL2/SDL_events.h>

#include <map>
#include <string_view>

namespace app {

class GameWindow;

class WindowInput {
public:
    struct Events {
        bool quit = false;        // the player closed the window
        bool screenshot = false;  // F12 went down
        bool resized = false;
    };

    // Handles every pending event.
    Events pump(const GameWindow& window);
    // Takes every pending event without feeding any (a script plays, not the player): only whether
    // the window was closed counts.
    Events drain();

    // The engine's name of a key, or an empty view when the engine has none for it.
    static std::string_view keyName(SDL_Keycode key);
    // A window point (SDL's mouse coordinates) in the engine's screen pixels.
    static void toScreen(const GameWindow& window, float x, float y, float& sx, float& sy);

private:
    void handle(const SDL_Event& e, const GameWindow& window, Events& out);
    void feedFingers();

    struct Finger {
        int id;
        float x, y;            // screen pixels
        bool fresh = false;    // went down since the last frame
        bool lifting = false;  // went up again before a frame saw it
    };
    std::map<SDL_FingerID, Finger> fingers_;
};

}  // namespace app
