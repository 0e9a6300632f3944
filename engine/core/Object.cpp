/*
 * Maps an ObjectId to its live object or to null. Construction claims a slot, the most recently
 * freed one first, and destruction raises the slot's generation before freeing it.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: index 0 means null
    std::vector<uint32_t> free;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = Table();
    auto& slot = t.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    t.free.push_back(id_.index);
}

Object* Object::Find(ObjectId id) {
    auto& t = Table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    // If the object in slot 5, generation 1, dies and the slot is reused, Find({5, 1}) gives null
    // and Find({5, 2}) the new object.
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace eng
