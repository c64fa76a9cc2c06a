#pragma once
// An on/off switch. A click flips it (when it can be worked); code sets it with setIsOn. Its
// value-changed list (bindings, then listeners, with the new state) runs only when the state
// really changes; SetIsOnWithoutNotify changes it silently.
//
// In a group (ToggleGroup.h) turning one toggle on turns the others of the group off, and a group
// that does not allow switching off keeps its last toggle on: turning that one off changes nothing.
// A toggle belongs to its group while it is active and enabled. The optional `graphic` (the check
// mark) is shown exactly while the toggle is on.
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
    ENG_COMPONENT(Toggle, Selectable)

    Toggle() { onValueChanged_.setOwner(*this, "onValueChanged"); }

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void SetIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const;
    // Moves the toggle to another group (nullptr: none). Joining while on turns the group's others off.
    void setGroup(ToggleGroup* g);

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    WidgetEvent<bool>& onValueChanged() { return onValueChanged_; }

    void SetIsOn(bool on) { setIsOn(on); }  // the registered operation

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    WidgetEvent<bool> onValueChanged_;
};

}  // namespace eng
