/*
 * Holds an on/off state and keeps the check graphic and the group in step with it. Clicks, code
 * and the group all change the state through set(), which checks whether the group permits
 * switching off and tells it when the toggle comes on. Enabling, disabling and changing group move
 * the toggle in and out of the group's list.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

ENG_REGISTER_COMPONENT(Toggle, "Toggle")

void Toggle::reflect(ComponentBuilder<Toggle>& r) {
    r.field("isOn", &Toggle::isOn_)
        .field("group", &Toggle::group_)
        .field("graphic", &Toggle::graphic_)
        .field("onValueChanged", &Toggle::onValueChanged_);
    r.method("SetIsOn", &Toggle::SetIsOn);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    // The group's rules apply only while both sides are active and enabled; otherwise the state
    // changes freely.
    const bool inGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (!on && inGroup && !g->allowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : g->toggles()) otherOn = otherOn || (t != this && t->isOn_);
        if (!otherOn) return;  // the group keeps its last toggle on
    }
    isOn_ = on;
    // The others go off before this toggle's own event fires, so its listeners find the group
    // already settled.
    if (on && inGroup) g->NotifyToggleOn(*this, notify);
    showGraphic();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::showGraphic() {
    if (Graphic* gr = graphic_.get()) gr->setEnabled(isOn_);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic();
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = g;
    // An inactive toggle only remembers its group here; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(*this);
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) setIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(*this);
        // The newcomer wins: if A is on and B is enabled while already on, A is turned off.
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
    }
    showGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::CheckContent(std::vector<std::string>& problems) const { onValueChanged_.CheckContent(problems); }

}  // namespace eng
