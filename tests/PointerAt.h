#pragma once
// A pointer event as the interface sends it to a control: which pointer, and where it is.
#include "engine/ui/PointerEventData.h"

inline eng::PointerEventData pointerAt(int pointerId, eng::Vec2 position) {
    eng::PointerEventData e;
    e.pointerId = pointerId;
    e.position = position;
    return e;
}
