#pragma once
// A set of toggles of which at most one is on. Toggles join by naming the group in their `group`
// field (or Toggle::setGroup), while they are active and enabled. When the group starts (and
// whenever it is enabled again) with several members on, all but the first are turned off; without
// `allowSwitchOff` it also keeps one on: with none on, its first member is turned on, and the last
// one on cannot be turned off.
#include "engine/core/Component.h"

#include <vector>

namespace eng {

class Toggle;

class ToggleGroup : public Component {
    ENG_COMPONENT(ToggleGroup, Component)

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    // The member toggles, in the order they joined.
    std::vector<Toggle*> toggles() const;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every member off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // Turns every member but `t` off (a member was turned on).
    void NotifyToggleOn(Toggle& t, bool notify = true);

    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);

    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }
    void EnsureValidState();

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
