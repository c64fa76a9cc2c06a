#include "engine/core/Reflection.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <map>

namespace eng {
namespace {
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> r;
    return r;
}
}  // namespace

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

std::vector<const FieldDesc*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldDesc*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->record.fields) out.push_back(&f);
    return out;
}

namespace detail {

static ContentError argError(const Arg& a, const char* want) {
    return ContentError(std::string("expected ") + want + " argument, got " + (a.object ? "an object" : a.value.dump()));
}

int argInt(const Arg& a) {
    if (a.value.is_number_integer()) return a.value.get<int>();
    if (a.value.is_number()) return static_cast<int>(a.value.get<double>());
    if (a.value.is_boolean()) return a.value.get<bool>() ? 1 : 0;
    throw argError(a, "an int");
}
float argFloat(const Arg& a) {
    if (a.value.is_number()) return a.value.get<float>();
    throw argError(a, "a float");
}
bool argBool(const Arg& a) {
    if (a.value.is_boolean()) return a.value.get<bool>();
    if (a.value.is_number_integer()) return a.value.get<int>() != 0;
    throw argError(a, "a bool");
}
std::string argString(const Arg& a) {
    if (a.value.is_string()) return a.value.get<std::string>();
    if (a.value.is_null()) return {};
    throw argError(a, "a string");
}
Color argColor(const Arg& a) {
    if (a.value.is_array() && (a.value.size() == 4 || a.value.size() == 3)) {
        Color c(a.value[0].get<float>(), a.value[1].get<float>(), a.value[2].get<float>(),
                a.value.size() == 4 ? a.value[3].get<float>() : 1.0f);
        return c;
    }
    throw argError(a, "a colour");
}
GameObject* argObject(const Arg& a) {
    if (!a.object) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(a.object)) return go;
    if (auto* c = dynamic_cast<Component*>(a.object)) return &c->gameObject();
    return nullptr;
}
Component* argComponent(const Arg& a, const TypeInfo& want) {
    if (!a.object) return nullptr;
    if (auto* c = dynamic_cast<Component*>(a.object)) {
        if (c->type().isA(want)) return c;
        return c->gameObject().GetComponent(want);
    }
    if (auto* go = dynamic_cast<GameObject*>(a.object)) return go->GetComponent(want);
    return nullptr;
}

const TypeInfo& gameObjectTypeSentinel() {
    static TypeInfo t;
    t.name = "GameObject";
    return t;
}

}  // namespace detail
}  // namespace eng
