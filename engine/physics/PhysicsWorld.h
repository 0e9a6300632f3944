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
    // A collider going away: the kept sweep may name it.
    void Forget(const Collider*) { swept_ = false; }
    // Live, active and enabled colliders.
    std::vector<Collider*> Colliders();
    void Step();

private:
    // One collider of a step, read once.
    struct Entry {
        Collider* c;
        SceneObject* owner;
        ShapeKey key;
        CollisionVolume volume;
    };
    // An entry's world box, sorted by its least x for the sweep.
    struct Span {
        Vector3 lo, hi;
        uint32_t index;
    };
    void Live(std::vector<Collider*>& out);
    // Fills the entries of the live colliders and their spans in sweep order, or keeps those
    // of the last step when nothing they were made from has changed.
    void Sweep();
    bool SweepHolds() const;

    struct Contact {
        Ref<Collider> a, b;
        bool trigger = false;
        uint64_t step = 0;  // the last step it was seen overlapping
    };
    std::vector<Ref<Collider>> colliders_;
    std::unordered_map<uint64_t, Contact> contacts_;
    uint64_t step_ = 0;
    // Kept between steps so a step allocates nothing once the counts settle.
    std::vector<Collider*> live_;
    std::vector<Entry> entries_;
    std::vector<Span> order_;
    bool swept_ = false;  // cleared when a collider comes or goes
    unsigned sweptHierarchy_ = 0;
    uint64_t sweptChanges_ = 0;
};

}  // namespace eng
