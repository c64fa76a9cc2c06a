#pragma once
// One reflection table per component type: its serialised fields (with a type description that scene
// files, scripts and printing all go through) and its public operations by name with their argument
// kinds. Field types are described recursively: scalars, colours, vectors, enums, arrays, nested records,
// references to objects and to components, and named assets.
//
// Every component source includes this header, so it declares JSON only (json_fwd.hpp): the code that
// reads and writes JSON lives in Reflection.cpp, and a source that handles JSON values itself includes
// <nlohmann/json.hpp>. Call arguments (`Arg`) are in CallArg.h.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

using json = nlohmann::json;

class Component;
class GameObject;
struct TypeInfo;

// A content or script error: bad field, unknown name, reference that does not resolve.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Kind { Bool, Int, Float, String, Color, Vec2, Vec3, Vec4, Quat, Enum, Array, Record, ObjectRef, ComponentRef, Asset };

struct TypeDesc;

struct FieldDesc {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void*)> access;  // owner -> field
};

struct TypeDesc {
    Kind kind = Kind::Int;
    std::string name;

    // Enum: name/value pairs.
    std::vector<std::pair<std::string, int>> enumerators;
    int (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int) = nullptr;

    // Array.
    const TypeDesc* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;

    // Record (and the field table of a component type).
    std::vector<FieldDesc> fields;

    // ObjectRef / ComponentRef. `target` gives the referenced component type (ComponentRef only).
    const TypeInfo& (*target)() = nullptr;
    ObjectId (*getRef)(const void*) = nullptr;
    void (*setRef)(void*, ObjectId) = nullptr;

    // Asset: a named, shared resource (textures, clips). Unknown names are errors.
    std::string (*assetName)(const void*) = nullptr;
    bool (*setAsset)(void*, std::string_view) = nullptr;

    const FieldDesc* findField(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

// ---- operations ----

enum class ArgKind { Int, Float, Bool, String, Color, Object, Component };

// An argument of a call by name (CallArg.h): a plain value, or an object (the calling widget, or a
// script target).
struct Arg;

struct MethodDesc {
    std::string name;
    std::vector<ArgKind> args;
    const TypeInfo& (*argTarget)() = nullptr;  // for an ArgKind::Component argument: its type
    std::function<void(Component&, std::span<const Arg>)> invoke;
    // The same call, writing the operation's return value into `result` (see invokeResult).
    std::function<void(Component&, std::span<const Arg>, json& result)> invokeKeeping;

    // Calls the operation and gives its return value as JSON: int, float, bool, string, colour or vector3;
    // null for operations that return nothing or another type. Scripts use it to check getters.
    json invokeResult(Component& self, std::span<const Arg> args) const;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    TypeDesc record;  // own fields (kind Record)
    std::vector<MethodDesc> methods;
    std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract types
    int executionOrder = 0;
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    const FieldDesc* findField(std::string_view n) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (auto* f = t->record.findField(n)) return f;
        return nullptr;
    }
    const MethodDesc* findMethod(std::string_view n) const {
        for (const TypeInfo* t = this; t; t = t->base)
            for (const auto& m : t->methods)
                if (m.name == n) return &m;
        return nullptr;
    }
    // All fields, base types' first.
    std::vector<const FieldDesc*> allFields() const;

    static const TypeInfo* byName(std::string_view name);
    static std::vector<const TypeInfo*> all();
    static void add(const TypeInfo& t);
};

// Enum names for reflection: specialise EnumTraits<E> with a static `values()` returning name/value pairs.
template <class E>
struct EnumTraits;

template <class T> const TypeDesc& typeDescOf();

template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(TypeDesc& d) : d_(d) {}
    template <class F>
    RecordBuilder& field(std::string name, F T::*member) {
        d_.fields.push_back({std::move(name), &typeDescOf<F>(), [member](void* o) -> void* {
                                 return &(static_cast<T*>(o)->*member);
                             }});
        return *this;
    }

protected:
    TypeDesc& d_;
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type { using Elem = E; };
template <class T> struct IsStdArray : std::false_type {};
template <class E, size_t N> struct IsStdArray<std::array<E, N>> : std::true_type { using Elem = E; static constexpr size_t n = N; };
template <class T> struct IsRef : std::false_type {};
template <class U> struct IsRef<eng::Ref<U>> : std::true_type { using Target = U; };

template <class T>
concept HasReflect = requires(RecordBuilder<T>& b) { T::reflect(b); };

template <class T>
concept IsAssetPtr = std::is_pointer_v<T> && requires(const std::remove_pointer_t<T>* p, std::string_view s) {
    { p->name() } -> std::convertible_to<std::string>;
    { std::remove_cvref_t<std::remove_pointer_t<T>>::byName(s) } -> std::convertible_to<T>;
};

// Only for the error message of an asset field whose type the source declares but does not define.
template <class T>
concept IsComplete = requires { sizeof(T); };

const TypeInfo& gameObjectTypeSentinel();

template <class T>
TypeDesc makeTypeDesc() {
    TypeDesc d;
    if constexpr (std::is_same_v<T, bool>) {
        d.kind = Kind::Bool, d.name = "bool";
    } else if constexpr (std::is_same_v<T, int>) {
        d.kind = Kind::Int, d.name = "int";
    } else if constexpr (std::is_same_v<T, float>) {
        d.kind = Kind::Float, d.name = "float";
    } else if constexpr (std::is_same_v<T, std::string>) {
        d.kind = Kind::String, d.name = "string";
    } else if constexpr (std::is_same_v<T, Color>) {
        d.kind = Kind::Color, d.name = "colour";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        d.kind = Kind::Vec2, d.name = "vector2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        d.kind = Kind::Vec3, d.name = "vector3";
    } else if constexpr (std::is_same_v<T, Vec4>) {
        d.kind = Kind::Vec4, d.name = "vector4";
    } else if constexpr (std::is_same_v<T, Quat>) {
        d.kind = Kind::Quat, d.name = "rotation";
    } else if constexpr (std::is_enum_v<T>) {
        d.kind = Kind::Enum, d.name = "enum";
        d.enumerators = EnumTraits<T>::values();
        d.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
        d.enumSet = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Elem;
        d.kind = Kind::Array, d.name = "array";
        d.element = &typeDescOf<E>();
        d.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        d.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        d.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (IsStdArray<T>::value) {
        using E = typename IsStdArray<T>::Elem;
        d.kind = Kind::Array, d.name = "fixed array";
        d.element = &typeDescOf<E>();
        d.size = [](const void*) { return IsStdArray<T>::n; };
        d.resize = nullptr;  // fixed size
        d.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::Target;
        if constexpr (std::is_same_v<U, GameObject>) {
            d.kind = Kind::ObjectRef, d.name = "object";
        } else {
            d.kind = Kind::ComponentRef, d.name = "component";
            d.target = []() -> const TypeInfo& { return U::staticType(); };
        }
        d.getRef = [](const void* p) { return static_cast<const T*>(p)->id(); };
        d.setRef = [](void* p, ObjectId id) { *static_cast<T*>(p) = T::fromId(id); };
    } else if constexpr (IsAssetPtr<T>) {
        using A = std::remove_cvref_t<std::remove_pointer_t<T>>;
        d.kind = Kind::Asset, d.name = A::assetKind();
        d.assetName = [](const void* p) -> std::string {
            auto a = *static_cast<const T*>(p);
            return a ? std::string(a->name()) : std::string();
        };
        d.setAsset = [](void* p, std::string_view n) {
            if (n.empty()) {
                *static_cast<T*>(p) = nullptr;
                return true;
            }
            auto a = A::byName(n);
            if (!a) return false;
            *static_cast<T*>(p) = a;
            return true;
        };
    } else if constexpr (HasReflect<T>) {
        d.kind = Kind::Record, d.name = "record";
        RecordBuilder<T> b(d);
        T::reflect(b);
    } else if constexpr (std::is_pointer_v<T> && !IsComplete<std::remove_cv_t<std::remove_pointer_t<T>>>) {
        static_assert(sizeof(T) == 0, "an asset field's type is only declared here: include its header");
    } else {
        static_assert(sizeof(T) == 0, "type has no reflection description");
    }
    return d;
}

}  // namespace detail

template <class T>
const TypeDesc& typeDescOf() {
    static const TypeDesc d = detail::makeTypeDesc<T>();
    return d;
}

// ---- component registration ----

namespace detail {

template <class T> T argAs(const Arg& a, ArgKind k);

template <class A>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, Color>) return ArgKind::Color;
    else if constexpr (std::is_same_v<D, GameObject*>) return ArgKind::Object;
    else if constexpr (std::is_pointer_v<D>) return ArgKind::Component;
    else static_assert(sizeof(A) == 0, "unsupported operation argument type");
}

// Converting call arguments, out of line so that component sources need no JSON code.
const Arg& argAt(std::span<const Arg> args, size_t i);
int argInt(const Arg& a);
float argFloat(const Arg& a);
bool argBool(const Arg& a);
std::string argString(const Arg& a);
Color argColor(const Arg& a);
GameObject* argObject(const Arg& a);
Component* argComponent(const Arg& a, const TypeInfo& want);

template <class A>
decltype(auto) convertArg(const Arg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) return argInt(a);
    else if constexpr (std::is_same_v<D, float>) return argFloat(a);
    else if constexpr (std::is_same_v<D, bool>) return argBool(a);
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return argString(a);
    else if constexpr (std::is_same_v<D, Color>) return argColor(a);
    else if constexpr (std::is_same_v<D, GameObject*>) return argObject(a);
    else {
        using C = std::remove_pointer_t<D>;
        return static_cast<D>(argComponent(a, C::staticType()));
    }
}

// Keeping an operation's return value as JSON (colours and vectors as arrays of their components).
void keepResult(json& out, bool v);
void keepResult(json& out, int v);
void keepResult(json& out, float v);
void keepResult(json& out, const std::string& v);
void keepResult(json& out, const Color& v);
void keepResult(json& out, const Vec3& v);

template <class A>
constexpr bool isComponentArg() {
    using D = std::remove_cvref_t<A>;
    return std::is_pointer_v<D> && !std::is_same_v<D, GameObject*>;
}

template <class... A>
const TypeInfo& (*componentArgTarget())() {
    const TypeInfo& (*t)() = nullptr;
    (
        [&] {
            if constexpr (isComponentArg<A>()) {
                using C = std::remove_pointer_t<std::remove_cvref_t<A>>;
                t = []() -> const TypeInfo& { return C::staticType(); };
            }
        }(),
        ...);
    return t;
}

}  // namespace detail

template <class T>
class ComponentBuilder : public RecordBuilder<T> {
public:
    ComponentBuilder(TypeInfo& info) : RecordBuilder<T>(info.record), info_(info) {}

    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    ComponentBuilder& method(std::string name, R (C::*fn)(A...)) {
        return addMethod<R, A...>(std::move(name), fn);
    }
    // Getters are often const; they register the same way.
    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    ComponentBuilder& method(std::string name, R (C::*fn)(A...) const) {
        return addMethod<R, A...>(std::move(name), fn);
    }
    ComponentBuilder& executionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    template <class R, class... A, class F>
    ComponentBuilder& addMethod(std::string name, F fn) {
        MethodDesc m;
        m.name = std::move(name);
        m.args = {detail::argKindOf<A>()...};
        m.argTarget = detail::componentArgTarget<A...>();
        m.invoke = [fn](Component& self, std::span<const Arg> args) {
            if (args.size() < sizeof...(A)) throw ContentError("operation needs " + std::to_string(sizeof...(A)) + " argument(s)");
            callWith<A...>(static_cast<T&>(self), fn, args, std::index_sequence_for<A...>{});
        };
        m.invokeKeeping = [fn](Component& self, std::span<const Arg> args, json& result) {
            if (args.size() < sizeof...(A)) throw ContentError("operation needs " + std::to_string(sizeof...(A)) + " argument(s)");
            callKeeping<R, A...>(static_cast<T&>(self), fn, args, result, std::index_sequence_for<A...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    template <class... A, class F, size_t... I>
    static void callWith(T& self, F fn, [[maybe_unused]] std::span<const Arg> args, std::index_sequence<I...>) {
        (self.*fn)(detail::convertArg<A>(detail::argAt(args, I))...);
    }
    // Calls and keeps the return value: int, float, bool, string, colour and vector3 are kept; anything
    // else (nothing, a routine, a pointer) leaves `result` as it is (null).
    template <class R, class... A, class F, size_t... I>
    static void callKeeping(T& self, F fn, [[maybe_unused]] std::span<const Arg> args, [[maybe_unused]] json& result,
                            std::index_sequence<I...>) {
        using D = std::remove_cvref_t<R>;
        if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                      std::is_same_v<D, std::string> || std::is_same_v<D, Color> || std::is_same_v<D, Vec3>) {
            detail::keepResult(result, (self.*fn)(detail::convertArg<A>(detail::argAt(args, I))...));
        } else {
            (self.*fn)(detail::convertArg<A>(detail::argAt(args, I))...);
        }
    }
    TypeInfo& info_;
};

namespace detail {

template <class T>
const TypeInfo& buildComponentType(const char* name, const TypeInfo* base) {
    static TypeInfo info;
    info.name = name;
    info.base = base;
    info.record.kind = Kind::Record;
    info.record.name = name;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    if (base) info.executionOrder = base->executionOrder;
    ComponentBuilder<T> b(info);
    T::reflect(b);
    TypeInfo::add(info);
    return info;
}

struct Registrar {
    explicit Registrar(const TypeInfo&) {}
};

}  // namespace detail

}  // namespace eng

#define ENG_CONCAT_(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_(a, b)

// In a component's class body: declares its reflection table. `BaseType` is its direct base component.
#define ENG_COMPONENT(Type, BaseType)                                       \
public:                                                                      \
    using Base = BaseType;                                                   \
    static const ::eng::TypeInfo& staticType();                              \
    const ::eng::TypeInfo& type() const override { return staticType(); }   \
    static void reflect(::eng::ComponentBuilder<Type>& r);

// In the component's source file: defines the table under its script name and registers it at start-up.
#define ENG_REGISTER_COMPONENT(Type, Name)                                                             \
    const ::eng::TypeInfo& Type::staticType() {                                                        \
        static const ::eng::TypeInfo& info = ::eng::detail::buildComponentType<Type>(Name, &Base::staticType()); \
        return info;                                                                                   \
    }                                                                                                  \
    namespace {                                                                                        \
    const ::eng::detail::Registrar ENG_CONCAT(registrar_, __LINE__){Type::staticType()};               \
    }
