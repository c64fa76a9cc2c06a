#pragma once
// One entry of a widget event's list in a scene or template file: call an operation of a component
// when the event fires. In a file, an event field ("onClick", "onValueChanged") is a list of:
//
//   { "target": "Canvas/Painel/Carro",   the object (a path, like every reference in the file)
//     "component": "Carro",              the component type on it (its first component of that type)
//     "method": "MudarRodaCarro",        a registered operation of that type
//     "arg": 7 }                         optional fixed argument (see below)
//
// Fixed arguments, at most one per entry:
//   "arg": a number, for an operation taking an int (a whole number), a float, or a bool (0 or 1);
//   "argString": a text, for an operation taking a string;
//   "argObject": an object reference, for an operation taking an object or a component (the
//                object's first component of the operation's type).
// Without a fixed argument, the operation takes no argument, or the event's value (a float for
// sliders and scroll bars, a bool for toggles), or the calling widget itself (an operation whose
// argument is an object or a component pointer: the widget, or its object's component of that type).
// "component": "GameObject" with "method": "SetActive" shows or hides the target object (bool).
//
// A binding whose target, component, operation or argument does not fit is a content problem
// (`problem`, reported by the widget's CheckContent) and is skipped with a log line when it fires.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace eng {

struct EventBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    float arg = std::numeric_limits<float>::quiet_NaN();  // not a number: none given
    std::string argString;                                  // empty: none given
    Ref<GameObject> argObject;                              // never set: none given

    static void reflect(RecordBuilder<EventBinding>& r) {
        r.field("target", &EventBinding::target)
            .field("component", &EventBinding::component)
            .field("method", &EventBinding::method)
            .field("arg", &EventBinding::arg)
            .field("argString", &EventBinding::argString)
            .field("argObject", &EventBinding::argObject);
    }

    bool hasNumberArg() const { return !std::isnan(arg); }
    bool hasStringArg() const { return !argString.empty(); }
    bool hasObjectArg() const { return static_cast<bool>(argObject.id()); }

    // What is wrong with this entry on `widget`, whose event gives a value of `valueKind` (none for
    // events without a value), or an empty string when it is fine.
    std::string problem(const Component& widget, std::optional<ArgKind> valueKind) const;

    // Calls the operation; `value` is the event's value (ignored when `valueKind` is none). Logs a
    // line naming the widget and `eventName` and returns false when the entry does not fit.
    bool invoke(Component& widget, const char* eventName, std::optional<ArgKind> valueKind, const json& value) const;
};

}  // namespace eng
