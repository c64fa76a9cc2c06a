/*
 * Translates SDL events into the engine's keys, pointer and touches, and into quit, resize and
 * screenshot flags for the caller. Once per frame, pump first settles fingers left from the
 * previous frame and then passes each queued event to handle, which converts positions and key
 * codes. The finger map is the state kept between frames, and after a finger event it is sent to
 * the engine as a whole. drain empties the same queue but reports only a request to close.
 */
#include "app/WindowInput.h"

#include "engine/ui/Canvas.h"

#include "app/GameWindow.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>

#include <set>
#include <string>
#include <vector>

namespace app {

// The returned view points into static strings or literals, so it outlives the call. An empty view
// means the key has no name here, and handle then skips it.
std::string_view WindowInput::keyName(SDL_Keycode k) {
    static const std::string kLetters = "abcdefghijklmnopqrstuvwxyz", kDigits = "0123456789";
    // SDL's letter and digit codes are their ASCII values, so the distance from 'a' is the index:
    // SDLK_c gives 2 and "c".
    if (k >= SDLK_a && k <= SDLK_z) return std::string_view(kLetters).substr(static_cast<size_t>(k - SDLK_a), 1);
    if (k >= SDLK_0 && k <= SDLK_9) return std::string_view(kDigits).substr(static_cast<size_t>(k - SDLK_0), 1);
    static const std::string kPad[] = {"[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]"};
    // SDL numbers the keypad 1 to 9 and then 0, so 0 is tested apart and the others shift by one:
    // SDLK_KP_3 is 2 past SDLK_KP_1, plus 1 gives "[3]".
    if (k == SDLK_KP_0) return kPad[0];
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return kPad[k - SDLK_KP_1 + 1];
    static const std::string kF[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    if (k >= SDLK_F1 && k <= SDLK_F12) return kF[k - SDLK_F1];
    switch (k) {
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_SPACE: return "space";
        case SDLK_RETURN: return "return";
        case SDLK_KP_ENTER: return "enter";
        case SDLK_ESCAPE: return "escape";
        case SDLK_TAB: return "tab";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_DELETE: return "delete";
        case SDLK_INSERT: return "insert";
        case SDLK_HOME: return "home";
        case SDLK_END: return "end";
        case SDLK_PAGEUP: return "page up";
        case SDLK_PAGEDOWN: return "page down";
        case SDLK_LSHIFT: return "left shift";
        case SDLK_RSHIFT: return "right shift";
        case SDLK_LCTRL: return "left ctrl";
        case SDLK_RCTRL: return "right ctrl";
        case SDLK_LALT: return "left alt";
        case SDLK_RALT: return "right alt";
        case SDLK_MINUS: return "-";
        case SDLK_EQUALS: return "=";
        case SDLK_LEFTBRACKET: return "[";
        case SDLK_RIGHTBRACKET: return "]";
        case SDLK_SEMICOLON: return ";";
        case SDLK_QUOTE: return "'";
        case SDLK_COMMA: return ",";
        case SDLK_PERIOD: return ".";
        case SDLK_SLASH: return "/";
        case SDLK_BACKSLASH: return "\\";
        case SDLK_BACKQUOTE: return "`";
        default: return {};
    }
}

void WindowInput::toScreen(const GameWindow& window, float x, float y, float& sx, float& sy) {
    int w = 0, h = 0;
    // This size is in the units of SDL's mouse positions, which on high-density displays are not
    // drawable pixels. A zero size is replaced by 1 below to avoid dividing by zero.
    SDL_GetWindowSize(window.handle(), &w, &h);
    const float ww = w > 0 ? static_cast<float>(w) : 1.0f, wh = h > 0 ? static_cast<float>(h) : 1.0f;
    // SDL counts from the top-left corner of the window; the engine from the bottom-left of its screen.
    const eng::Vec2 screen = eng::Canvas::screenSize();
    // The half aims at the pixel's centre. With an 800x600 window and a 1600x1200 screen, the
    // top-left pixel (0, 0) maps to x = 0.5 / 800 * 1600 = 1 and y = 599.5 / 600 * 1200 = 1199.
    sx = (x + 0.5f) / ww * screen.x;
    sy = (wh - y - 0.5f) / wh * screen.y;
}

void WindowInput::feedFingers() {
    std::vector<eng::TouchPoint> points;
    points.reserve(fingers_.size());
    // The engine gets the small ids chosen in handle, not SDL's own; a lifted finger shows only by
    // its absence from the list.
    for (auto& [sdl, f] : fingers_) points.push_back({f.id, {f.x, f.y}});
    eng::Input::setTouches(std::move(points));
}

void WindowInput::handle(const SDL_Event& e, const GameWindow& window, Events& out) {
    switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases made while another window has the focus may not arrive here, so
                // everything held is let go now.
                eng::Input::releaseAll();
                fingers_.clear();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is not a new press; without this, holding F12 would also
            // ask for a screenshot again and again.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.sym == SDLK_F12) out.screenshot = true;
            // F12 reaches the game as "f12" as well as asking for the screenshot.
            if (std::string_view name = keyName(e.key.keysym.sym); !name.empty()) eng::Input::setKey(name, down);
            break;
        }
        case SDL_MOUSEMOTION: {
            // SDL also makes mouse events out of touches. They are skipped because the finger
            // events below report the same touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            float x, y;
            toScreen(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
            eng::Input::setPointer({x, y});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            float x, y;
            toScreen(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            // The pointer moves before the button changes, so the press lands where the click was
            // even if no motion event came first.
            eng::Input::setPointer({x, y});
            // SDL counts left, middle, right, while the engine's numbers are 0 left, 1 right, 2
            // middle. Other buttons give -1 and only move the pointer.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button >= 0) eng::Input::setMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window.handle(), &w, &h);
            float x, y;
            // Finger positions are fractions of the window, so they are scaled to window units
            // first: 0.5 in a window 800 wide becomes 400.
            toScreen(window, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), x, y);
            if (e.type == SDL_FINGERUP) {
                // A finger down and up between two frames stays one frame, so the tap is seen.
                if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                    if (it->second.fresh) it->second.lifting = true;
                    else fingers_.erase(it);
                }
            } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                it->second.x = x;
                it->second.y = y;
            } else {
                // The lowest id no finger down now uses, as touch screens number them.
                std::set<int> used;
                // A finger waiting to lift still holds its id. With 0 and 1 down, once 0 is gone
                // the next finger gets 0 while 1 keeps its number.
                for (auto& [sdl, f] : fingers_) used.insert(f.id);
                int id = 0;
                while (used.count(id)) ++id;
                // A motion event can land here too, when losing the focus emptied the map under a
                // finger still down; it then counts as a new touch.
                fingers_.emplace(e.tfinger.fingerId, Finger{id, x, y, true, false});
            }
            feedFingers();
            break;
        }
        default: break;
    }
}

// Still empties the whole queue, so events ignored during a script do not pile up or reach a later
// pump.
WindowInput::Events WindowInput::drain() {
    Events out;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) out.quit = true;
    return out;
}

WindowInput::Events WindowInput::pump(const GameWindow& window) {
    Events out;
    bool lifted = false;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        // Must happen before new events are read, or a finger landing in this pump would lose its
        // mark. A tap down and up within one pump is thus kept for that frame's step and erased
        // here in the next pump.
        it->second.fresh = false;
        if (it->second.lifting) {
            it = fingers_.erase(it);
            lifted = true;
        } else {
            ++it;
        }
    }
    // Fed only after a removal, so the engine learns of the lift even when no finger event
    // follows.
    if (lifted) feedFingers();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, window, out);
    return out;
}

}  // namespace app
