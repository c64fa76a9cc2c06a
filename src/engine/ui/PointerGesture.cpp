/*
 * Follows one pointer from press to release or cancel and sends the matching events. press picks
 * the pressed and drag objects once; move, release and cancel work from those handles in data_ and
 * do nothing unless pressed_ is set. Handlers may destroy objects, so the handles are read again
 * after a send.
 */
#include "engine/ui/PointerGesture.h"

#include "engine/ui/PointerEvents.h"

#include <glm/geometric.hpp>

namespace eng {

void PointerGesture::press(GameObject* hit, const Vec2& position) {
    // A press during a running gesture ends that one first, so its objects get their up and
    // end-drag before the handles are overwritten.
    if (pressed_) cancel();
    const int id = data_.pointerId;
    data_ = PointerEventData{};
    data_.pointerId = id;
    data_.position = data_.pressPosition = position;
    data_.eligibleForClick = true;
    data_.hit = hit;
    pressed_ = true;

    GameObject* downTarget = pointer::handlerObject(hit, pointer::Event::Down);
    // An object found through click gets no down event, but it still counts as pressed for the
    // click test in release.
    data_.pointerPress = downTarget ? downTarget : pointer::handlerObject(hit, pointer::Event::Click);
    data_.pointerDrag = pointer::dragObject(hit);
    if (downTarget) pointer::send(*downTarget, pointer::Event::Down, data_);
}

void PointerGesture::move(const Vec2& position, float dragThreshold) {
    if (!pressed_) return;
    data_.delta = position - data_.position;
    data_.position = position;
    if (data_.delta == Vec2(0, 0)) return;
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        Vec2 moved = position - data_.pressPosition;
        // Squared lengths are compared, which saves a square root. With a threshold of 10, a move
        // of (6, 8) gives 100 against 100 and starts the drag.
        if (glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
        data_.dragging = true;
        if (data_.pointerPress.get() != drag) {
            if (GameObject* p = data_.pointerPress.get()) pointer::send(*p, pointer::Event::Up, data_);
            data_.eligibleForClick = false;
            // With the handle empty, release sends this object neither a second up nor a click.
            data_.pointerPress.reset();
        }
        pointer::send(*drag, pointer::Event::BeginDrag, data_);
        drag = data_.pointerDrag.get();  // a taker may have destroyed it
        if (!drag) return;
    }
    pointer::send(*drag, pointer::Event::Drag, data_);
}

void PointerGesture::release(const Vec2& position, GameObject* hit) {
    if (!pressed_) return;
    data_.delta = position - data_.position;
    data_.position = position;
    data_.hit = hit;
    GameObject* pressedObj = data_.pointerPress.get();
    if (pressedObj) pointer::send(*pressedObj, pointer::Event::Up, data_);
    GameObject* clickTarget = pointer::handlerObject(hit, pointer::Event::Click);
    pressedObj = data_.pointerPress.get();
    if (pressedObj && pressedObj == clickTarget && data_.eligibleForClick) pointer::send(*pressedObj, pointer::Event::Click, data_);
    if (data_.dragging)
        if (GameObject* d = data_.pointerDrag.get()) pointer::send(*d, pointer::Event::EndDrag, data_);
    // Cleared only after the sends, so end-drag handlers still see dragging as true.
    pressed_ = false;
    data_.dragging = false;
    data_.pointerPress.reset();
    data_.pointerDrag.reset();
}

void PointerGesture::cancel() {
    if (!pressed_) return;
    if (GameObject* p = data_.pointerPress.get()) pointer::send(*p, pointer::Event::Up, data_);
    if (data_.dragging)
        if (GameObject* d = data_.pointerDrag.get()) pointer::send(*d, pointer::Event::EndDrag, data_);
    pressed_ = false;
    data_.dragging = false;
    data_.pointerPress.reset();
    data_.pointerDrag.reset();
}

}  // namespace eng
