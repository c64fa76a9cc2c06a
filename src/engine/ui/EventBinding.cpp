/*
 * Turns one binding entry from content into a call on a component, or into showing or hiding an
 * object. Both `problem` and `invoke` first run findCallee to resolve the names and then
 * argumentProblem to check the argument, so the content check and the firing event judge an entry
 * by the same rules. Each step reports by text, where an empty string means it fits. Nothing is
 * kept between calls: target, component and method are looked up anew every time.
 */
#include "engine/ui/EventBinding.h"

#include "engine/core/CallArg.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Gives the kind with its article so that it reads on after "takes" or "gives", as in
// "Carro.MudarRodaCarro takes an int, not a string".
const char* kindName(ArgKind k) {
    switch (k) {
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
        case ArgKind::String: return "a string";
        case ArgKind::Color: return "a colour";
        case ArgKind::Object: return "an object";
        case ArgKind::Component: return "a component";
    }
    return "a value";
}

bool hasComponentOf(const GameObject& go, const TypeInfo& t) { return go.GetComponent(t) != nullptr; }

// The operation an entry names: either a registered one on a component, or the object's own
// show/hide switch.
struct Callee {
    // `component` and `method` are set together and stay null when `object` is set; invoke chooses
    // its path by `object`.
    Component* component = nullptr;
    const MethodDesc* method = nullptr;
    GameObject* object = nullptr;  // set for "GameObject.SetActive"
    // Copied from the method, or {Bool} for SetActive, so the argument checks treat both forms
    // alike.
    std::vector<ArgKind> args;
    // Null when the operation names no component type; the type checks then let the argument
    // through.
    const TypeInfo* argTarget = nullptr;
};

// Fills `out` only on success. The id is tested before the object so that a target never given and
// one that is gone get different messages.
std::string findCallee(const EventBinding& b, Callee& out) {
    if (!b.target.id()) return "no target object";
    GameObject* go = b.target.get();
    if (!go) return "the target object no longer exists";
    if (b.component.empty()) return "no component type";
    if (b.method.empty()) return "no method";
    if (b.component == "GameObject") {
        if (b.method != "SetActive") return "GameObject has no operation \"" + b.method + "\" (only SetActive)";
        out.object = go;
        out.args = {ArgKind::Bool};
        return {};
    }
    const TypeInfo* t = TypeInfo::byName(b.component);
    if (!t) return "unknown component type \"" + b.component + "\"";
    Component* c = go->GetComponent(*t);
    if (!c) return "\"" + go->path() + "\" has no " + b.component;
    // Searches the type of the component actually found, which need not be the very type the entry
    // names.
    const MethodDesc* m = c->type().findMethod(b.method);
    if (!m) return b.component + " has no operation \"" + b.method + "\"";
    out.component = c;
    out.method = m;
    out.args = m->args;
    out.argTarget = m->argTarget ? &m->argTarget() : nullptr;
    return {};
}

// The tests run in the same order as the branches in invoke that build the argument. Change the
// two together, since invoke relies on what is rejected here.
std::string argumentProblem(const EventBinding& b, const Callee& callee, const Component& widget, std::optional<ArgKind> valueKind) {
    const std::string op = b.component + "." + b.method;
    // An `arg` of 0 counts as given, because only not-a-number means none. So `arg` 0 together
    // with `argString` "x" makes two and is refused.
    int fixed = (b.hasNumberArg() ? 1 : 0) + (b.hasStringArg() ? 1 : 0) + (b.hasObjectArg() ? 1 : 0);
    if (fixed > 1) return "more than one fixed argument (arg, argString, argObject)";
    if (callee.args.size() > 1)
        return op + " takes " + std::to_string(callee.args.size()) + " arguments; a binding passes at most one";
    if (callee.args.empty()) return fixed ? op + " takes no argument but the binding gives one" : std::string();
    const ArgKind k = callee.args[0];
    if (b.hasNumberArg()) {
        if (k == ArgKind::Float) return {};
        // 7 equals its rounded value and passes; 7.5 rounds to 8 and is refused.
        if (k == ArgKind::Int) return b.arg == std::round(b.arg) ? std::string() : op + " takes an int; arg is not a whole number";
        if (k == ArgKind::Bool) return (b.arg == 0 || b.arg == 1) ? std::string() : op + " takes a bool; arg must be 0 or 1";
        return op + " takes " + kindName(k) + ", not a number";
    }
    if (b.hasStringArg()) return k == ArgKind::String ? std::string() : op + " takes " + kindName(k) + ", not a string";
    if (b.hasObjectArg()) {
        if (k == ArgKind::Object) return {};
        if (k != ArgKind::Component) return op + " takes " + kindName(k) + ", not an object";
        const GameObject* a = b.argObject.get();
        // The component type can only be checked when the object is there and the operation names
        // a type; otherwise the entry is accepted.
        if (a && callee.argTarget && !hasComponentOf(*a, *callee.argTarget))
            return "argObject \"" + a->path() + "\" has no " + callee.argTarget->name;
        return {};
    }
    // The kinds must match exactly: a float event does not feed an operation that takes an int.
    if (valueKind && k == *valueKind) return {};
    if (k == ArgKind::Object) return {};
    if (k == ArgKind::Component) {
        if (!callee.argTarget || widget.type().isA(*callee.argTarget) || hasComponentOf(widget.gameObject(), *callee.argTarget))
            return {};
        return op + " takes a " + callee.argTarget->name + "; the calling widget is a " + widget.type().name;
    }
    if (valueKind) return op + " takes " + kindName(k) + "; this event gives " + kindName(*valueKind);
    return op + " takes " + kindName(k) + ": give the binding a fixed argument";
}

}  // namespace

std::string EventBinding::problem(const Component& widget, std::optional<ArgKind> valueKind) const {
    Callee callee;
    std::string why = findCallee(*this, callee);
    if (!why.empty()) return why;
    return argumentProblem(*this, callee, widget, valueKind);
}

// False means either that the entry did not fit or that the operation threw a ContentError. Other
// exceptions pass through to the caller.
bool EventBinding::invoke(Component& widget, const char* eventName, std::optional<ArgKind> valueKind, const json& value) const {
    Callee callee;
    std::string why = findCallee(*this, callee);
    if (why.empty()) why = argumentProblem(*this, callee, widget, valueKind);
    if (!why.empty()) {
        log::warn("{} of {} on \"{}\": binding skipped: {}", eventName, widget.type().name, widget.gameObject().path(), why);
        return false;
    }

    // Holds at most one argument, because argumentProblem has refused operations that take more.
    std::vector<Arg> args;
    if (!callee.args.empty()) {
        const ArgKind k = callee.args[0];
        Arg a;
        if (hasNumberArg()) {
            if (k == ArgKind::Int) a.value = static_cast<int>(std::lround(arg));
            else if (k == ArgKind::Bool) a.value = arg != 0;
            else a.value = arg;
        } else if (hasStringArg()) {
            a.value = argString;
        } else if (hasObjectArg()) {
            a.object = argObject.get();
        } else if (valueKind && k == *valueKind) {
            a.value = value;
        } else {
            // Only object and component parameters get this far. The widget is passed as it is,
            // even when it was accepted for a component beside it.
            a.object = &widget;
        }
        args.push_back(std::move(a));
    }

    if (callee.object) {
        // args[0] exists and is a bool parameter, since findCallee gave SetActive exactly one
        // argument of that kind.
        callee.object->SetActive(args[0].value.get<bool>());
        return true;
    }
    try {
        callee.method->invoke(*callee.component, args);
    } catch (const ContentError& e) {
        log::warn("{} of {} on \"{}\": {}.{} failed: {}", eventName, widget.type().name, widget.gameObject().path(), component,
                  method, e.what());
        return false;
    }
    return true;
}

}  // namespace eng
