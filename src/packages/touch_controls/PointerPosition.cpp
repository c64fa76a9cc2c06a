/*
 * Looks up a pointer's current position from the input state, with nullopt for a finger that is no
 * longer down.
 */
#include "packages/touch_controls/PointerPosition.h"

#include "engine/input/Input.h"

namespace pkg {

std::optional<eng::Vec2> pointerPosition(int pointerId) {
    if (pointerId < 0) return eng::Input::mousePosition();
    // A touch can still be listed when it ends, so the phase is checked as well as the id.
    for (const eng::Touch& t : eng::Input::touches())
        if (t.fingerId == pointerId && t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled) return t.position;
    return std::nullopt;
}

}  // namespace pkg
