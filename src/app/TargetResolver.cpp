/*
 * Turns the text a script line uses for a thing into the live object, component, field or
 * operation it refers to. Plain names and paths go through target, which field,
 * componentWithOperation, componentOfObject and resolve build on by splitting off member names at
 * dots and looking up what is left. Scene objects are searched afresh on each lookup, so nothing
 * found earlier is kept here. Failed lookups end in ScriptError with a message for the script's
 * writer, except in resolve, which reports ContentError.
 */
#include "app/TargetResolver.h"

#include "app/ScriptSyntax.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DisplayState.h"

#include <optional>

namespace app {
namespace {

// Appends a parent before its children, depth first, so objects sharing a name are later listed in
// hierarchy order.
void collect(eng::GameObject& go, std::vector<eng::GameObject*>& out) {
    out.push_back(&go);
    for (eng::Transform* child : go.transform().children()) collect(child->gameObject(), out);
}


// Skips destroyed components just as pick does, so an error message lists the ones that were
// really considered.
std::string componentList(const eng::GameObject& go) {
    std::string out;
    for (auto& c : go.components()) {
        if (c->isDestroyed()) continue;
        if (!out.empty()) out += ", ";
        out += c->type().name;
    }
    return out;
}

// The engine's display state read as fields: "Screen.width", "QualitySettings.level",
// "Application.targetFrameRate" (a scene object or component of that name comes first).
std::optional<eng::FieldRef> displayField(std::string_view text) {
    // Splits at the first dot and looks up everything after it as one field name, so
    // "Screen.width" gives "Screen" and "width".
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view head = text.substr(0, dot), name = text.substr(dot + 1);
    eng::DisplayState& d = eng::DisplayState::current();
    eng::FieldRef record;
    if (head == "Screen") record = {&eng::typeDescOf<eng::ScreenState>(), &d.screen};
    else if (head == "QualitySettings") record = {&eng::typeDescOf<eng::QualityState>(), &d.quality};
    else if (head == "Application") record = {&eng::typeDescOf<eng::ApplicationState>(), &d.application};
    else return std::nullopt;
    const eng::FieldDesc* f = record.type->findField(name);
    if (!f) return std::nullopt;
    return eng::FieldRef{f->type, f->access(record.ptr)};
}

// Positions of the dots that may separate a target from member names: after the last '/', as
// object paths only hold fields at their end.
std::vector<size_t> memberDots(std::string_view text) {
    // For "Yard/v1.2/Car.Light.color" the last slash is at 9, so the result is 13 and 19; the dot
    // inside "v1.2" belongs to the path and is left out.
    std::vector<size_t> out;
    size_t slash = text.rfind('/');
    size_t from = slash == std::string_view::npos ? 0 : slash + 1;
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == '.') out.push_back(i);
    return out;
}

}  // namespace

std::vector<eng::GameObject*> TargetResolver::allObjects() const {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* root : engine_.allRoots()) collect(*root, out);
    return out;
}

Target TargetResolver::target(std::string_view text) const {
    if (text.empty()) throw ScriptError("empty target");
    // Text with a slash is only ever a path: when the path fails, no object name or component type
    // is tried.
    if (text.find('/') != std::string_view::npos) {
        if (eng::GameObject* go = engine_.findByPath(text)) return {go, nullptr};
        throw ScriptError("no object at path " + ScriptSyntax::quote(text));
    }
    std::vector<eng::GameObject*> named;
    for (eng::GameObject* go : allObjects())
        if (go->name() == text) named.push_back(go);
    // A unique object name wins over a component type of the same name. With several objects of
    // that name the type is tried next, and only if that finds nothing is the name reported as
    // ambiguous.
    if (named.size() == 1) return {named.front(), nullptr};

    if (const eng::TypeInfo* t = eng::TypeInfo::byName(text)) {
        if (eng::Component* c = engine_.findObjectOfType(*t)) return {&c->gameObject(), c};
        if (named.empty()) {
            // A second search with a wider scope, made only to word the error: it separates a
            // component that is disabled or inactive from one that does not exist.
            if (eng::Component* c = engine_.findObjectOfType(*t, true))
                throw ScriptError("no enabled " + std::string(text) + " on an active object (one is on " +
                                  ScriptSyntax::quote(c->gameObject().path()) + ")");
            throw ScriptError("no " + std::string(text) + " component in the loaded scenes");
        }
    }
    if (named.size() > 1) {
        std::string paths;
        // Lists at most five paths; with seven matches the message shows five and then ", ...".
        for (size_t i = 0; i < named.size() && i < 5; ++i) paths += (i ? ", " : "") + named[i]->path();
        throw ScriptError(std::to_string(named.size()) + " objects are named " + ScriptSyntax::quote(text) + " (" + paths +
                          (named.size() > 5 ? ", ..." : "") + "); give a path");
    }
    throw ScriptError("no object or component type named " + ScriptSyntax::quote(text));
}

// The first match in component order wins, so a member that several components share needs the
// component's type in the text.
eng::Component* TargetResolver::pick(eng::GameObject& go, std::string_view member, bool operation) const {
    for (auto& c : go.components()) {
        if (c->isDestroyed()) continue;
        if (operation ? c->type().findMethod(member) != nullptr : c->type().findField(member) != nullptr) return c.get();
    }
    return nullptr;
}

eng::Component* TargetResolver::componentOfType(eng::GameObject& go, std::string_view typeName) const {
    const eng::TypeInfo* t = eng::TypeInfo::byName(typeName);
    return t ? go.GetComponent(*t) : nullptr;
}

std::string FieldTarget::name() const {
    // The engine's display state has neither component nor object: its path names it whole.
    if (component) return component->type().name + "." + path;
    return object ? object->path() + "." + path : path;
}

FieldTarget TargetResolver::field(std::string_view text) const {
    std::optional<ScriptError> firstError;
    // Tries the shortest head first and moves to the next dot only when the head names nothing,
    // which lets object names contain dots. "Lamp.2.color" tries "Lamp", then "Lamp.2". Once a
    // head resolves, a bad member is an error and later dots are not tried.
    for (size_t dot : memberDots(text)) {
        std::string_view head = text.substr(0, dot);
        std::string_view rest = text.substr(dot + 1);
        Target t;
        try {
            t = target(head);
        } catch (const ScriptError& e) {
            // The first failure concerns the shortest head, and it is the one thrown if nothing
            // else matches.
            if (!firstError) firstError = e;
            continue;
        }
        FieldTarget out;
        out.component = t.component;
        // A component's own field called "active" takes precedence over the object's active flag.
        if (!out.component && rest == "active" && !pick(*t.object, rest, false)) {
            out.object = t.object;
            out.path = "active";
            // The field points at a heap copy of the flag, shared so the pointer stays valid when
            // the FieldTarget is copied. Writing through it changes the copy, not the object.
            out.activeFlag = std::make_shared<bool>(t.object->activeSelf());
            out.field = {&eng::typeDescOf<bool>(), out.activeFlag.get()};
            return out;
        }
        if (!out.component) {
            // "Object.Type.field" names the component by type; otherwise the first component with the field.
            size_t next = rest.find('.');
            // With "Car.Light.color" the rest is "Light.color": if Car has a Light component, the
            // rest becomes "color". With "Car.color.r" no type matches, so the first component
            // with a field "color" is picked and the path stays "color.r".
            if (next != std::string_view::npos) out.component = componentOfType(*t.object, rest.substr(0, next));
            if (out.component) {
                rest = rest.substr(next + 1);
            } else {
                std::string_view first = rest.substr(0, rest.find('.'));
                out.component = pick(*t.object, first, false);
                if (!out.component)
                    throw ScriptError(ScriptSyntax::quote(t.object->path()) + " has no component with a field " + ScriptSyntax::quote(first) +
                                      " (components: " + componentList(*t.object) + ")");
            }
        }
        out.path = std::string(rest);
        // Works like "active": a field declared by the component wins, otherwise the reference is
        // to a shared copy of the enabled state.
        if (rest == "enabled" && !out.component->type().findField("enabled")) {
            out.enabledFlag = std::make_shared<bool>(out.component->enabled());
            out.field = {&eng::typeDescOf<bool>(), out.enabledFlag.get()};
            return out;
        }
        try {
            out.field = eng::findFieldPath(*out.component, rest);
        } catch (const eng::ContentError& e) {
            throw ScriptError(e.what());
        }
        return out;
    }
    // Reached only when no head resolved, which is what gives scene objects and components
    // precedence over the display state.
    if (auto display = displayField(text)) {
        FieldTarget out;
        out.path = std::string(text);
        out.field = *display;
        return out;
    }
    if (firstError) throw *firstError;
    throw ScriptError(ScriptSyntax::quote(text) + " names no field (write COMPONENT.field)");
}

eng::Component& TargetResolver::componentWithOperation(std::string_view text, std::string_view op) const {
    auto check = [&](eng::Component* c, const eng::GameObject& go) -> eng::Component& {
        if (!c)
            throw ScriptError(ScriptSyntax::quote(go.path()) + " has no component with an operation " + ScriptSyntax::quote(op) +
                              " (components: " + componentList(go) + ")");
        if (!c->type().findMethod(op)) throw ScriptError(c->type().name + " has no operation " + ScriptSyntax::quote(op));
        return *c;
    };
    Target t;
    try {
        t = target(text);
    } catch (const ScriptError&) {
        // The whole text is tried as a target first; only then is it read as OBJECT.Type. Without
        // a dot to split at, the original error stands.
        if (memberDots(text).empty()) throw;
        t = componentOfObject(text);
    }
    // A component named by the text must have the operation itself; other components on its object
    // are not searched.
    if (t.component) return check(t.component, *t.object);
    return check(pick(*t.object, op, true), *t.object);
}

Target TargetResolver::componentOfObject(std::string_view text) const {
    auto dots = memberDots(text);
    if (dots.empty()) throw ScriptError("expected OBJECT.Type, got " + ScriptSyntax::quote(text));
    // Splits at the last dot, unlike field, since only a type name may follow: "Lamp.2.Light"
    // gives the owner "Lamp.2".
    size_t dot = dots.back();
    // The owner may itself be named by a component type; target fills in the object in that case
    // too.
    Target owner = target(text.substr(0, dot));
    std::string_view typeName = text.substr(dot + 1);
    eng::Component* c = componentOfType(*owner.object, typeName);
    if (!c)
        throw ScriptError(ScriptSyntax::quote(owner.object->path()) + " has no " + ScriptSyntax::quote(typeName) +
                          " component (components: " + componentList(*owner.object) + ")");
    return {owner.object, c};
}

eng::Object* TargetResolver::resolve(const eng::json& ref) {
    if (ref.is_null()) return nullptr;
    if (!ref.is_string()) throw eng::ContentError("a reference is an object path or name, got " + ref.dump());
    try {
        // The text goes to target whole, so OBJECT.Type is not split here; a component type name
        // yields the component, an object name the object.
        Target t = target(ref.get<std::string>());
        if (t.component) return t.component;
        return t.object;
    } catch (const ScriptError& e) {
        throw eng::ContentError(e.what());
    }
}

}  // namespace app
