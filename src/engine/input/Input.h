#pragma once
// Reading the player's input, and feeding it. Game code reads keys, the pointer, touches, and named
// axes and buttons; on-screen controls set virtual axes and buttons; a front end (`garagem play`) and
// the session runner feed keys, the pointer and fingers through the setters at the bottom.
//
// Frames: a press or release shows in GetKeyDown / GetKeyUp (and the button and mouse-button forms)
// during exactly one frame, the one after the change. Held states read as last set.
//
// Axes: "Horizontal" (a / left arrow negative, d / right arrow positive) and "Vertical" (s / down
// negative, w / up positive) follow their keys smoothly: GetAxis moves towards the target at 3 units
// a second and falls back to 0 at 3 units a second, jumping to 0 first when the direction flips;
// GetAxisRaw is the target itself (-1, 0 or 1). "Mouse X" and "Mouse Y" are the pointer's movement
// this frame in pixels times 0.1. A virtual axis of the same name, while set to a value other than
// 0, overrides the keyboard (set it back to 0 to let go); other names are virtual only.
//
// Buttons: "Jump" (space), "Submit" (return, enter), "Cancel" (escape), "Fire1" (left ctrl or mouse
// button 0), "Fire2" (left alt or button 1), "Fire3" (left shift or button 2), "Slow Motion" (no key:
// on-screen controls and scripts set it); a virtual button of the same name counts as one more source. Other names are virtual only. Reading a name that is
// neither set up nor ever set logs an error once and reads as 0 / false.
//
// Key names are listed in KeyNames.h. Pointer positions are screen pixels, origin bottom-left.
// Mouse buttons: 0 left, 1 right, 2 middle. With no engine running, readers give defaults and
// setters do nothing.
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Input {
public:
    // ---- keyboard ----
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool isKeyName(std::string_view name);

    // ---- pointer ----
    static Vec2 mousePosition();
    static Vec2 mouseDelta();  // movement during the last frame
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // ---- touches ----
    static int touchCount();
    // Bounds-checked: an index out of range logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // ---- named axes and buttons ----
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void SetVirtualAxis(std::string_view name, float value);
    static void SetVirtualButton(std::string_view name, bool down);

    // ---- feeding (front ends, the session runner, tests) ----
    // Returns false, changing nothing, when `key` is not a key name.
    static bool setKey(std::string_view key, bool down);
    static void setAxis(std::string_view name, float value) { SetVirtualAxis(name, value); }
    static void setButton(std::string_view name, bool down) { SetVirtualButton(name, down); }
    static void setPointer(const Vec2& position);
    // Moves the pointer and sets the left button in one call.
    static void setPointer(const Vec2& position, bool leftDown);
    // Returns false when `button` is not 0, 1 or 2.
    static bool setMouseButton(int button, bool down);
    // The fingers now on the screen; phases and deltas are worked out at the next frame start.
    static void setTouches(std::vector<TouchPoint> fingers);
    // Lets go of everything (keys, buttons, fingers, virtual controls).
    static void releaseAll();
};

}  // namespace eng
