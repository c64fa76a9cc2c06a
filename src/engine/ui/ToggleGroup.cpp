/*
 * Keeps the list of member toggles and limits how many are on. Loops walk the copy made by
 * toggles(), so a callback that makes a toggle join or leave does not disturb the iteration.
 * Switching a member off goes through Toggle::set, which consults allowSwitchOff_, so the forced
 * paths raise that flag for the call and then restore it.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace eng {

ENG_REGISTER_COMPONENT(ToggleGroup, "ToggleGroup")

void ToggleGroup::reflect(ComponentBuilder<ToggleGroup>& r) { r.field("allowSwitchOff", &ToggleGroup::allowSwitchOff_); }

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (Toggle* p = t.get()) out.push_back(p);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) t->set(false, notify);
    allowSwitchOff_ = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* t : toggles())
        if (t != &on) {
            // Turning the others off is always allowed: one stays on.
            const bool keep = allowSwitchOff_;
            allowSwitchOff_ = true;
            t->set(false, notify);
            allowSwitchOff_ = keep;
        }
}

void ToggleGroup::RegisterToggle(Toggle& t) {
    // Drops references to destroyed toggles first. The address test then makes registering twice
    // harmless, so a toggle holds one place in the order.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.get() == &t; })) toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::EnsureValidState() {
    auto members = toggles();
    if (members.empty()) return;
    if (!allowSwitchOff_ && !AnyTogglesOn()) members.front()->setIsOn(true);
    // Collected afresh, since the line above may have turned one on. If A and C are on among A, B
    // and C, A joined first and stays on while C goes off.
    auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace eng
