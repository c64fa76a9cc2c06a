/*
 * Resolves registered type and member names at run time, then acts on the matching component of
 * the current engine. A name that does not resolve ends in a null pointer or a result code, never
 * an exception raised here, so callers must test what they get.
 */
#include "engine/core/CallByName.h"

#include "engine/core/Engine.h"

namespace eng {

Component* FindComponentByTypeName(std::string_view typeName) {
    const TypeInfo* t = TypeInfo::byName(typeName);
    if (!t || !Engine::hasCurrent()) return nullptr;
    return Engine::current().findObjectOfType(*t);
}

CallByNameResult CallOnSceneComponent(std::string_view typeName, std::string_view method, std::span<const Arg> args) {
    const TypeInfo* t = TypeInfo::byName(typeName);
    if (!t) return CallByNameResult::UnknownType;
    Component* c = Engine::hasCurrent() ? Engine::current().findObjectOfType(*t) : nullptr;
    if (!c) return CallByNameResult::NotInScene;
    return c->CallMethod(method, args) ? CallByNameResult::Called : CallByNameResult::UnknownMethod;
}

int* IntField(Component& c, std::string_view field) {
    const FieldDesc* f = c.type().findField(field);
    // The kind is checked before the cast because access() yields an untyped address.
    if (!f || f->type->kind != Kind::Int) return nullptr;
    return static_cast<int*>(f->access(&c));
}

GameObject* ObjectField(Component& c, std::string_view field) {
    const FieldDesc* f = c.type().findField(field);
    if (!f || f->type->kind != Kind::ObjectRef) return nullptr;
    return static_cast<Ref<GameObject>*>(f->access(&c))->get();
}

}  // namespace eng
