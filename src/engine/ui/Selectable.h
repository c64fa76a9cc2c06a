#pragma once
// The base of the widgets a player works (buttons, toggles, sliders, scroll bars): the interactable
// flag, and whether a pointer is pressing the widget now. A widget does what a player asks only while
// it is active in the hierarchy, enabled and interactable; otherwise a press still lands on it (it
// does not fall through to what is behind) but changes nothing.
//
// Subclasses that override OnPointerDown, OnPointerUp or OnDisable call the Selectable version.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
    ENG_COMPONENT(Selectable, Component)

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Active in the hierarchy, enabled and interactable: what a player's action needs.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    // A pointer went down on the widget (while it could be worked) and has not gone up yet.
    bool isPointerDown() const { return pointerDown_; }

    void SetInteractable(bool on) { setInteractable(on); }  // the registered operation

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

protected:
    bool interactable_ = true;
    bool pointerDown_ = false;
};

}  // namespace eng
