/*
 * Gives each object a slot in one shared table, so that a handle, a slot number plus a generation,
 * can be checked before use. Construction takes a slot; invalidateHandles or the destructor,
 * whichever comes first, gives it back.
 */
#include "engine/core/object.h"

#include <cassert>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    // Slot 0 is never used, so a default handle is always null.
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() { HandleTable::acquire(*this); }

Object::~Object() {
    // After invalidateHandles the slot may already belong to another object, and a second release
    // would cut that object's handles.
    if (!destroyed_) HandleTable::release(*this);
}

void Object::invalidateHandles() {
    if (destroyed_) return;
    HandleTable::release(*this);
    destroyed_ = true;
}

Object* HandleTable::resolve(std::uint32_t slot, std::uint32_t generation) {
    auto& t = table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::size_t HandleTable::liveCount() { return table().live; }

void HandleTable::acquire(Object& o) {
    auto& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = &o;
    o.slot_ = index;
    o.generation_ = t.slots[index].generation;
    ++t.live;
}

void HandleTable::release(Object& o) {
    auto& t = table();
    Slot& s = t.slots[o.slot_];
    assert(s.object == &o);
    s.object = nullptr;
    // A handle (5, 1) stops matching once slot 5 moves to generation 2, even when a new object
    // takes the slot.
    ++s.generation;
    // Wrapping skips 0, the generation an unset handle carries.
    if (s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(o.slot_);
    --t.live;
}

}  // namespace engine
