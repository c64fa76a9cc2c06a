/*
 * Keeps the process-wide slot table behind object handles. Construction takes a free or new slot
 * and stamps it with a fresh generation; resolving an id compares that stamp, and retiring clears
 * the slot for reuse.
 */
#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> free;
    uint32_t nextGeneration = 1;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

namespace detail {
Object* resolveObject(ObjectId id) {
    if (!id.generation) return nullptr;
    const Table& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    // If slot 3 held generation 7 and was reused with 9, the id {3, 7} gives null, not the
    // newcomer.
    return s.generation == id.generation ? s.object : nullptr;
}
}  // namespace detail

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    uint32_t gen = t.nextGeneration++;
    // Zero marks an empty id, so the counter skips it on wrapping.
    if (t.nextGeneration == 0) t.nextGeneration = 1;
    t.slots[index] = {this, gen};
    id_ = {index, gen};
}

Object::~Object() { retire(); }

void Object::retire() {
    // Engine may retire an object before its destructor does; freeing the slot twice would give
    // two objects one index.
    if (!alive_) return;
    alive_ = false;
    Table& t = table();
    Slot& s = t.slots[id_.index];
    if (s.generation == id_.generation) {
        s = {};
        t.free.push_back(id_.index);
    }
}

}  // namespace eng
