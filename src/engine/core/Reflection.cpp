/*
 * Keeps the registry of component types by name and converts call arguments, held as JSON values
 * or object pointers, to the C++ types that operations take. The wrappers that ComponentBuilder
 * stores in each MethodDesc call these converters, so an argument that does not fit raises
 * ContentError before the operation runs. keepResult turns return values back into JSON.
 */
#include "engine/core/Reflection.h"

#include "engine/core/CallArg.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

namespace eng {
namespace {
// Function-local because types register during static initialisation, in no fixed order across
// sources; a namespace-level map might not exist yet. std::less<> lets byName search by
// string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> r;
    return r;
}
}  // namespace

// Only the address is kept, so the type must outlive its entry; buildComponentType passes a
// static. A later type with the same name replaces the earlier one.
void TypeInfo::add(const TypeInfo& t) { registry()[t.name] = &t; }

const TypeInfo* TypeInfo::byName(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : registry()) out.push_back(t);
    return out;
}

json MethodDesc::invokeResult(Component& self, std::span<const Arg> args) const {
    json result;
    // An operation with no keepable return value leaves result null.
    invokeKeeping(self, args, result);
    return result;
}

std::vector<const FieldDesc*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    // The chain is gathered from derived to base and read backwards: for C derived from B derived
    // from A, the fields come out as A, B, C. The pointers refer into each type's own field table.
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldDesc*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->record.fields) out.push_back(&f);
    return out;
}

namespace detail {

const Arg& argAt(std::span<const Arg> args, size_t i) { return args[i]; }

static ContentError argError(const Arg& a, const char* want) {
    return ContentError(std::string("expected ") + want + " argument, got " + (a.object ? "an object" : a.value.dump()));
}

int argInt(const Arg& a) {
    if (a.value.is_number()) {
        double v = a.value.get<double>();
        if (a.value.is_number_integer()) v = static_cast<double>(a.value.get<int64_t>());
        // Written as a negated range test so that NaN fails too; casting such a value to int would
        // be undefined. 2.9 passes and becomes 2, -2.9 becomes -2, and 3000000000 throws.
        if (!(v >= INT32_MIN && v <= INT32_MAX)) throw ContentError("int argument out of range: " + a.value.dump());
        return static_cast<int>(v);  // a float argument is truncated
    }
    if (a.value.is_boolean()) return a.value.get<bool>() ? 1 : 0;
    throw argError(a, "an int");
}
float argFloat(const Arg& a) {
    if (a.value.is_number()) {
        double v = a.value.get<double>();
        // Checked as a double, before narrowing: 1e39 is finite here but exceeds the largest
        // float, so it throws.
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
            throw ContentError("float argument out of range: " + a.value.dump());
        return static_cast<float>(v);
    }
    throw argError(a, "a float");
}
bool argBool(const Arg& a) {
    if (a.value.is_boolean()) return a.value.get<bool>();
    if (a.value.is_number_integer()) return a.value.get<int64_t>() != 0;
    throw argError(a, "a bool");
}
std::string argString(const Arg& a) {
    if (a.value.is_string()) return a.value.get<std::string>();
    // Null counts as an empty string, while numbers and booleans are errors.
    if (a.value.is_null()) return {};
    throw argError(a, "a string");
}
Color argColor(const Arg& a) {
    const json& v = a.value;
    if (v.is_array() && (v.size() == 4 || v.size() == 3) &&
        std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
        // Each channel is wrapped in an Arg to reuse argFloat's range check. Channels are not
        // clamped to 0..1, and [1, 0.5, 0] gets alpha 1.
        Arg ch[4];
        for (size_t i = 0; i < v.size(); ++i) ch[i].value = v[i];
        return Color(argFloat(ch[0]), argFloat(ch[1]), argFloat(ch[2]), v.size() == 4 ? argFloat(ch[3]) : 1.0f);
    }
    throw argError(a, "a colour");
}
GameObject* argObject(const Arg& a) {
    if (!a.object) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(a.object)) return go;
    // A component stands for the object it sits on.
    if (auto* c = dynamic_cast<Component*>(a.object)) return &c->gameObject();
    return nullptr;
}
Component* argComponent(const Arg& a, const TypeInfo& want) {
    // No object given: the operation gets nullptr. An object without such a component is an error.
    if (!a.object) return nullptr;
    Component* found = nullptr;
    GameObject* go = nullptr;
    if (auto* c = dynamic_cast<Component*>(a.object)) {
        go = &c->gameObject();
        // A component of the wanted type is used itself, even if its object has several; otherwise
        // the first match on the same object is taken.
        found = c->type().isA(want) ? c : go->GetComponent(want);
    } else if ((go = dynamic_cast<GameObject*>(a.object))) {
        found = go->GetComponent(want);
    }
    if (!found) throw ContentError("expected a " + want.name + " argument, " + (go ? go->name() : std::string("the object")) + " has none");
    return found;
}

void keepResult(json& out, bool v) { out = v; }
void keepResult(json& out, int v) { out = v; }
void keepResult(json& out, float v) { out = v; }
void keepResult(json& out, const std::string& v) { out = v; }
void keepResult(json& out, const Color& v) { out = json::array({v.r, v.g, v.b, v.a}); }
void keepResult(json& out, const Vec3& v) { out = json::array({v.x, v.y, v.z}); }

// Has no base, so isA matches it only against itself and no component type derives from it.
const TypeInfo& gameObjectTypeSentinel() {
    static TypeInfo t;
    t.name = "GameObject";
    return t;
}

}  // namespace detail
}  // namespace eng
