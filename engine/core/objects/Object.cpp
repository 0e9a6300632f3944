#include "engine/core/objects/Object.h"

#include "engine/core/Engine.h"

namespace eng {

Object::Object() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{nullptr, 1});
    }
    slots_[index].object = this;
    id_ = {index, slots_[index].generation};
}

Object::~Object() {
    auto& slot = slots_[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    free_.push_back(id_.index);
    // Tells named-message deliveries in progress to look their receivers up again.
    if (Engine* engine = Engine::Current()) ++engine->messages().destroyed;
}

}  // namespace eng
