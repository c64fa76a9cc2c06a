#pragma once
// The pointer events a component can take, one small interface each. A component implements the
// ones it needs next to its component base:
//
//   class FixedButton : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
//       void OnPointerDown(const eng::PointerEventData& e) override { pressed = true; }
//       void OnPointerUp(const eng::PointerEventData& e) override { pressed = false; }
//   };
//
// An event goes to the nearest object, from the one under the pointer up through its parents, that
// has an enabled, active component taking that event, and there to every such component on it, in
// component order. Order of one gesture: down; then, once the pointer has moved the drag threshold
// from the press, begin-drag and a drag per movement; then up, click (when released over the
// object that took the press and no other object took the drag) and end-drag.
#include "engine/ui/PointerEventData.h"

namespace eng {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace eng
