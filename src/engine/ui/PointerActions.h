#pragma once
// What the session runner's `tap`, `slide`, `toggle` and `drag` do: act on one object as a player
// would, without looking for what is under the pointer. Each returns a result that reads false,
// with a reason, when a player could not do it; the pointer is placed at the middle of the object's
// rectangle (or the screen origin when it has none).
//
//   tap       pointer down, up and click on the object. Events go where a real press would send
//             them (up through the parents to the nearest taker): a button runs its click list only
//             when active, enabled and interactable; a toggle flips; a slider jumps to the middle.
//             Fails when the object is inactive or nothing on it or above it takes a press.
//   slide     sets the slider (or scroll bar) on the object as a player dragging its handle would:
//             clamped, rounded for whole numbers, value-changed list only on a change. Fails when
//             there is none, or it is inactive, disabled or not interactable.
//   setToggle turns the toggle on the object on or off as a player clicking it would (nothing when
//             it is already so). Fails when there is none, it cannot be worked, or its group keeps
//             it on.
//   drag      presses on the object now, moves the pointer by (dx, dy) pixels spread evenly over the
//             frames of `seconds` (unscaled time), and releases in the last of them; begin-drag only
//             once the movement reaches the event system's drag threshold (a shorter drag is a
//             tap). The runner just steps frames; `dragRunning()` tells when it is over. Fails when
//             the object is inactive, nothing on it or above it takes pointer events, or another
//             drag is still running.
#include "engine/core/GameObject.h"

#include <string>

namespace eng::ui {

struct ActionResult {
    bool ok = true;
    std::string reason;  // why it failed (empty when ok)
    explicit operator bool() const { return ok; }
    static ActionResult fail(std::string why) { return {false, std::move(why)}; }
};

ActionResult tap(GameObject& go);
ActionResult slide(GameObject& go, float value);
ActionResult setToggle(GameObject& go, bool on);
ActionResult drag(GameObject& go, float dx, float dy, float seconds);
bool dragRunning();

}  // namespace eng::ui
