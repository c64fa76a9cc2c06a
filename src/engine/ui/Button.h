#pragma once
// A push button: a click on it runs its click list (the file's bindings, then code listeners) while
// the button is active in the hierarchy, enabled and interactable; otherwise a click does nothing.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
    ENG_COMPONENT(Button, Selectable)

    Button() { onClick_.setOwner(*this, "onClick"); }

    WidgetEvent<>& onClick() { return onClick_; }

    // What a click does: runs the click list when the button can be worked. Returns whether it ran.
    bool Press();

    void OnPointerClick(const PointerEventData& e) override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    WidgetEvent<> onClick_;
};

}  // namespace eng
