#pragma once
// The current engine's enabled colliders and the contacts of the last step (internal).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"

namespace eng {

class PhysicsWorld {
public:
    static PhysicsWorld& Get() { return eng::Subsystem<PhysicsWorld>(); }
    void Install(Engine& engine);

    void Add(Collider* c);
    void Remove(Collider* c);
    // Live, active and enabled colliders.
    std::vector<Collider*> Colliders();
    void Step();

private:
    struct Contact {
        Ref<Collider> a, b;
        bool trigger = false;
        uint64_t step = 0;  // the last step it was seen overlapping
    };
    std::vector<Ref<Collider>> colliders_;
    std::unordered_map<uint64_t, Contact> contacts_;
    uint64_t step_ = 0;
};

}  // namespace eng
