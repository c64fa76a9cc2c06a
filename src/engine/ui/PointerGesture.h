#pragma once
// One pointer's press, movement and release, turned into pointer events (PointerHandlers.h). The
// event system keeps one per mouse and finger, hit-testing to find the object under the pointer;
// script actions use one with the object they act on. The object under the pointer is given by the
// caller each time (nullptr when nothing is under it).
//
// - press: down goes to the nearest object up from the hit one that takes it; that object (or,
//   when none takes down, the nearest one that takes click) is the pressed object; the nearest
//   one that takes drags is the drag object.
// - move: once the pointer is `dragThreshold` pixels or more from the press, begin-drag goes to
//   the drag object; from then each movement sends a drag. When the drag object is not the pressed
//   object, the pressed object gets its up at that moment and no click follows.
// - release: up to the pressed object; click when the nearest click taker up from the object now
//   under the pointer is the pressed object and no other object took the drag; end-drag when a
//   drag began.
#include "engine/ui/PointerEventData.h"

namespace eng {

class PointerGesture {
public:
    explicit PointerGesture(int pointerId = -1) { data_.pointerId = pointerId; }

    bool pressed() const { return pressed_; }
    const PointerEventData& data() const { return data_; }

    void press(GameObject* hit, const Vec2& position);
    void move(const Vec2& position, float dragThreshold);
    void release(const Vec2& position, GameObject* hit);
    // Ends the gesture with no click (the pointer left, the event system was disabled): up to the
    // pressed object and end-drag when a drag began.
    void cancel();

private:
    PointerEventData data_;
    bool pressed_ = false;
};

}  // namespace eng
