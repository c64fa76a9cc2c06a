/*
 * Checks and runs an event's content bindings, carrying its value as JSON so that all the value
 * types share one loop; without an owner, both do nothing.
 */
#include "engine/ui/WidgetEvent.h"

#include <nlohmann/json.hpp>

namespace eng {

void WidgetEventBase::CheckContent(std::vector<std::string>& problems) const {
    if (!owner_) return;
    for (size_t i = 0; i < bindings.size(); ++i) {
        std::string why = bindings[i].problem(*owner_, valueKind_);
        if (!why.empty()) problems.push_back(owner_->type().name + "." + name_ + "[" + std::to_string(i) + "]: " + why);
    }
}

// An event without a value passes JSON null.
void WidgetEventBase::invokeBindings() const { invokeBindingsWith(json()); }
void WidgetEventBase::invokeBindings(float value) const { invokeBindingsWith(json(value)); }
void WidgetEventBase::invokeBindings(bool value) const { invokeBindingsWith(json(value)); }
void WidgetEventBase::invokeBindings(int value) const { invokeBindingsWith(json(value)); }

void WidgetEventBase::invokeBindingsWith(const json& value) const {
    if (!owner_) return;
    // By index: a binding may add to or clear the list (rare, but never a crash).
    for (size_t i = 0; i < bindings.size(); ++i) {
        // A copy, because a binding that changes the list while running could free the element it
        // was started from.
        EventBinding b = bindings[i];
        b.invoke(*owner_, name_, valueKind_, value);
    }
}

}  // namespace eng
