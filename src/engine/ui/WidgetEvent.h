#pragma once
// A widget's event (a button's click, a slider's or toggle's value change): the bindings from the
// scene file (EventBinding.h; reflected as the event field's list), then the listeners code adds.
// Both run, in that order, each time the widget fires it.
//
//   button->onClick().AddListener(*this, [this] { Abrir(); });          // dropped once `this` is destroyed
//   int id = slider->onValueChanged().AddListener(this, &Oficina::SetVolume);  // member operation, same rule
//   slider->onValueChanged().RemoveListener(id);
//
// Every listener belongs to an object (usually the component that adds it) and goes with it: once
// the owner is destroyed the listener no longer runs or counts, so no callback reaches a destroyed
// component. RemoveAllListeners removes the code listeners only; the file's bindings stay.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventBinding.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace eng {

namespace detail {
// How an event's value reaches a binding: its argument kind, and whether the value is passed on
// (numbers and bools only; other values reach no binding).
template <class... A>
struct EventValue {
    static constexpr bool carried = false;
    static std::optional<ArgKind> kind() { return std::nullopt; }
};
template <class V>
struct EventValue<V> {
    static constexpr bool carried = std::is_same_v<V, float> || std::is_same_v<V, bool> || std::is_same_v<V, int>;
    static std::optional<ArgKind> kind() {
        if constexpr (std::is_same_v<V, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<V, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<V, int>) return ArgKind::Int;
        else return std::nullopt;
    }
};
}  // namespace detail

class WidgetEventBase {
public:
    WidgetEventBase() = default;
    WidgetEventBase(const WidgetEventBase&) = delete;
    WidgetEventBase& operator=(const WidgetEventBase&) = delete;

    // The entries from content, in file order.
    std::vector<EventBinding> bindings;

    // Called once by the widget that owns the event: the widget is what bindings may receive, and
    // the name is used in log lines and content problems.
    void setOwner(Component& widget, const char* name) {
        owner_ = &widget;
        name_ = name;
    }
    const char* name() const { return name_; }

    // Adds one line per binding that does not fit, prefixed with the widget type and event name.
    void CheckContent(std::vector<std::string>& problems) const;

protected:
    // Runs the bindings, with the event's value or without one.
    void invokeBindings() const;
    void invokeBindings(float value) const;
    void invokeBindings(bool value) const;
    void invokeBindings(int value) const;
    Component* owner_ = nullptr;
    const char* name_ = "event";
    std::optional<ArgKind> valueKind_;

private:
    void invokeBindingsWith(const json& value) const;
};

template <class... A>
class WidgetEvent : public WidgetEventBase {
    static_assert(sizeof...(A) <= 1, "a widget event carries at most one value");

public:
    using Listener = std::function<void(A...)>;

    WidgetEvent() { valueKind_ = valueKindOf(); }

    // Each returns an id for RemoveListener.
    int AddListener(const Object& owner, Listener fn) { return add(owner.id(), std::move(fn)); }
    template <class T, class R>
    int AddListener(T* target, R (T::*fn)(A...)) {
        Ref<T> ref(target);
        return add(static_cast<const Object*>(target)->id(), [ref, fn](A... a) {
            if (T* t = ref.get()) (t->*fn)(a...);
        });
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    // The listeners whose owners live.
    size_t listenerCount() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.live(); }));
    }

    // Fires the event: the bindings, then the listeners (a copy of the list, so listeners may add
    // or remove listeners while it runs; one whose owner a listener destroyed does not run).
    void Invoke(A... a) {
        if constexpr (detail::EventValue<A...>::carried) invokeBindings(a...);
        else invokeBindings();
        dropDead();
        std::vector<Entry> now = listeners_;
        for (auto& e : now)
            if (e.live()) e.fn(a...);
    }

private:
    struct Entry {
        int id = 0;
        ObjectId owner;
        Listener fn;
        bool live() const { return detail::resolveObject(owner) != nullptr; }
    };

    void dropDead() { std::erase_if(listeners_, [](const Entry& e) { return !e.live(); }); }

    int add(ObjectId owner, Listener fn) {
        dropDead();  // what owners left behind goes before the list grows
        int id = nextId_++;
        listeners_.push_back(Entry{id, owner, std::move(fn)});
        return id;
    }

    static std::optional<ArgKind> valueKindOf() { return detail::EventValue<A...>::kind(); }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

namespace detail {
// An event field reads and writes as the list of its bindings.
template <class E>
const TypeDesc& widgetEventTypeDesc() {
    static const TypeDesc d = [] {
        TypeDesc t;
        t.kind = Kind::Array;
        t.name = "event";
        t.element = &typeDescOf<EventBinding>();
        t.size = [](const void* p) { return static_cast<const E*>(p)->bindings.size(); };
        t.resize = [](void* p, size_t n) { static_cast<E*>(p)->bindings.resize(n); };
        t.at = [](void* p, size_t i) -> void* { return &static_cast<E*>(p)->bindings[i]; };
        return t;
    }();
    return d;
}
}  // namespace detail

// Event types used as reflected fields. A new one needs a line here.
template <> inline const TypeDesc& typeDescOf<WidgetEvent<>>() { return detail::widgetEventTypeDesc<WidgetEvent<>>(); }
template <> inline const TypeDesc& typeDescOf<WidgetEvent<float>>() { return detail::widgetEventTypeDesc<WidgetEvent<float>>(); }
template <> inline const TypeDesc& typeDescOf<WidgetEvent<bool>>() { return detail::widgetEventTypeDesc<WidgetEvent<bool>>(); }
template <> inline const TypeDesc& typeDescOf<WidgetEvent<int>>() { return detail::widgetEventTypeDesc<WidgetEvent<int>>(); }
template <> inline const TypeDesc& typeDescOf<WidgetEvent<Vec2>>() { return detail::widgetEventTypeDesc<WidgetEvent<Vec2>>(); }

}  // namespace eng
