#pragma once
// Pointer messages on colliders: each frame (Phase::Input, after the input snapshot) one ray from
// the main camera through the pointer (mouse button 0, or the first touch when there is one)
// finds the nearest collider on the default ray-cast layers, and its object gets the named
// messages (no receiver required, no argument):
//
//   OnMouseEnter / OnMouseExit   the pointer came onto / left the collider
//   OnMouseDown                  a press on the collider
//   OnMouseUp                    the release of that press, wherever it is
//   OnMouseUpAsButton            the same release, when it is over the collider it pressed
//   OnMouseOver                  every frame the pointer rests on the collider
//   OnMouseDrag                  every later frame the press is held (wherever the pointer is)
//
// In one frame they come in the order Exit, Enter, Down/Up (in the order the button did them),
// Over, Drag. While the pointer is over an interface object (EventSystem's
// IsPointerOverGameObject) no ray is cast: it is over no collider, so a press there presses
// nothing and hovering ends. With no main camera nothing is hit either. The physics world installs
// this with itself, so any engine with colliders has it.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace eng {

class ColliderPointer {
public:
    static ColliderPointer& Get() { return eng::Subsystem<ColliderPointer>(); }
    void Install(Engine& engine);

    // One frame's pass (the Phase::Input hook runs it).
    void Step();
    Collider* hovered() const { return hover_.get(); }
    Collider* pressed() const { return press_.get(); }
    // Rays cast so far (one a frame at most).
    int64_t raysCast() const { return rays_; }

private:
    struct Pointer {
        Vector2 position;
        bool present = false, held = false, down = false, up = false;
        int pointerId = -1;  // the event system's id: -1 for the mouse, else the finger
    };
    static Pointer Read();
    Collider* Cast(const Pointer& p);
    void Hover(Collider* hit);
    void Press(Collider* hit);
    void Release(Collider* hit);

    Ref<Collider> hover_, press_;
    bool pressFrame_ = false;
    int64_t rays_ = 0;
};

}  // namespace eng
