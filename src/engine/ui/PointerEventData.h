#pragma once
// What a pointer event says: which pointer, where it is and was pressed, how far it moved since the
// last event, and the objects it is pressing and dragging. Positions are screen pixels (origin
// bottom-left). Pointer ids: -1 for the mouse's left button, the finger id for touches.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

struct PointerEventData {
    int pointerId = -1;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};          // movement since the previous event of this pointer
    Vec2 pressPosition{0, 0};  // where the pointer went down
    bool dragging = false;     // begin-drag was sent and end-drag not yet
    bool eligibleForClick = false;
    Ref<GameObject> hit;           // the object under the pointer (or the one a script acts on)
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag events
};

}  // namespace eng
