#pragma once
// Every engine object (game objects and components) lives in one process-wide table of slots. A handle
// (`Ref<T>`) is a small value: a slot index and a generation. A destroyed object's slot is retired at
// once, so every handle to it reads as empty instead of dangling. Generations are never reused within a
// process, so a handle from an earlier engine run cannot reach an object of a later one.
#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: empty
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True once the object was destroyed (its handles already read empty).
    bool isDestroyed() const { return !alive_; }

protected:
    friend class Engine;
    // Retires the slot: every handle reads empty from now on.
    void retire();

private:
    ObjectId id_;
    bool alive_ = true;
};

namespace detail {
Object* resolveObject(ObjectId id);
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    Ref(T& p) : id_(static_cast<const Object&>(p).id()) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& o) : id_(o.id()) {}

    T* get() const { return static_cast<T*>(detail::resolveObject(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Builds a handle from an id already known to name a T (used by reflection after a type check).
    static Ref fromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    ObjectId id_;
};

}  // namespace eng
