/*
 * Calls operations and reads reference fields of components by name, through their type's
 * reflection data. The Chamar overloads wrap their value as a JSON argument and all end in one
 * local function, which checks the target and turns an argument mismatch into false. The field
 * lookups share a helper that checks the field's kind before its memory is read.
 */
#include "workshop_ui/LigacoesCena.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/CallArg.h"

namespace {

// A null target is accepted, so a lookup result can be passed straight in. Only ContentError is
// caught; other exceptions reach the caller.
bool chamar(eng::Component* alvo, std::string_view operacao, std::initializer_list<eng::Arg> args) {
    if (!alvo || alvo->isDestroyed()) return false;
    try {
        return alvo->CallMethod(operacao, std::span<const eng::Arg>(args.begin(), args.size()));
    } catch (const eng::ContentError& e) {
        // An operation of that name taking other arguments: a part that does not fit, not a reason to stop.
        eng::log::warn("{}.{}: {}", alvo->type().name, operacao, e.what());
        return false;
    }
}

eng::Arg arg(eng::json v) {
    eng::Arg a;
    a.value = std::move(v);
    return a;
}

// The field `campo` of `dono`, when it is a reference.
const eng::FieldDesc* campoRef(const eng::Component* dono, std::string_view campo, eng::Kind kind) {
    if (!dono) return nullptr;
    const eng::FieldDesc* f = dono->type().findField(campo);
    // The kind must match, because the callers read the field's memory through getRef and build a
    // Ref from the id.
    return f && f->type->kind == kind ? f : nullptr;
}

}  // namespace

bool LigacoesCena::Chamar(eng::Component* alvo, std::string_view operacao) { return chamar(alvo, operacao, {}); }
bool LigacoesCena::Chamar(eng::Component* alvo, std::string_view operacao, int valor) {
    return chamar(alvo, operacao, {arg(valor)});
}
bool LigacoesCena::Chamar(eng::Component* alvo, std::string_view operacao, float valor) {
    return chamar(alvo, operacao, {arg(valor)});
}
bool LigacoesCena::Chamar(eng::Component* alvo, std::string_view operacao, bool valor) {
    return chamar(alvo, operacao, {arg(valor)});
}
bool LigacoesCena::Chamar(eng::Component* alvo, std::string_view operacao, std::string_view valor) {
    return chamar(alvo, operacao, {arg(std::string(valor))});
}
bool LigacoesCena::Chamar(eng::Component* alvo, std::string_view operacao, const eng::Color& c) {
    // A colour travels as four numbers in the order r, g, b, a, such as [1, 0.5, 0, 1].
    return chamar(alvo, operacao, {arg(eng::json::array({c.r, c.g, c.b, c.a}))});
}

eng::Component* LigacoesCena::AcharPorTipo(std::string_view tipo) {
    const eng::TypeInfo* t = eng::TypeInfo::byName(tipo);
    if (!t || !eng::Engine::hasCurrent()) return nullptr;
    return eng::Engine::current().findObjectOfType(*t, false);
}

eng::GameObject* LigacoesCena::Objeto(const eng::Component* dono, std::string_view campo) {
    const eng::FieldDesc* f = campoRef(dono, campo, eng::Kind::ObjectRef);
    if (!f) return nullptr;
    void* p = f->access(const_cast<eng::Component*>(dono));
    return eng::Ref<eng::GameObject>::fromId(f->type->getRef(p)).get();
}

// Gives the base type; Referencia then casts it, so a reference to a component of another type
// ends as nullptr.
eng::Component* LigacoesCena::componente(const eng::Component* dono, std::string_view campo) {
    const eng::FieldDesc* f = campoRef(dono, campo, eng::Kind::ComponentRef);
    if (!f) return nullptr;
    void* p = f->access(const_cast<eng::Component*>(dono));
    return eng::Ref<eng::Component>::fromId(f->type->getRef(p)).get();
}
