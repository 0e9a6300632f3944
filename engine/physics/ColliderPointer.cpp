/*
 * Turns each frame's touch or mouse state into messages to the object under the pointer. Step
 * reads the pointer, casts one ray at most, then updates the hover before the press and release,
 * and sends Over and Drag last. The hovered and pressed colliders carry over between frames as
 * Refs, which are checked again after messages because a receiver may destroy a collider.
 */
#include "engine/physics/ColliderPointer.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

void Send(Collider* c, const char* method) {
    if (c)
        if (SceneObject* o = c->gameObject()) o->SendMessage(Name(method), {}, false);
}

}  // namespace

void ColliderPointer::Install(Engine& engine) {
    // The input's own hook first, so each pass reads this frame's snapshot.
    Input::Feed();
    // The hook keeps this pointer, so the object must live as long as the engine can run the hook.
    engine.AddPhaseHook(Phase::Input, [this] { Step(); });
}

ColliderPointer::Pointer ColliderPointer::Read() {
    Pointer p;
    if (Input::touchCount() > 0) {
        const Touch& t = Input::touches().front();
        p.position = t.position;
        p.present = true;
        p.down = t.phase == TouchPhase::Began;
        // A canceled touch counts as a release, so a press can't stay stuck.
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.up;
        p.pointerId = t.fingerId;
        return p;
    }
    Vector3 m = Input::mousePosition();
    p.position = {m.x, m.y};
    p.present = Input::mousePresent();
    p.down = Input::GetMouseButtonDown(0);
    p.up = Input::GetMouseButtonUp(0);
    p.held = Input::GetMouseButton(0);
    return p;
}

Collider* ColliderPointer::Cast(const Pointer& p) {
    if (!p.present) return nullptr;
    // Asked before the ray is cast, so the interface hides colliders behind it and raysCast()
    // doesn't count the frame.
    if (EventSystem* es = EventSystem::current(); es && es->IsPointerOverGameObject(p.pointerId)) return nullptr;
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    ++rays_;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({p.position.x, p.position.y, 0}), hit)) return nullptr;
    return hit.colliderPtr();
}

void ColliderPointer::Hover(Collider* hit) {
    if (hit == hover_.get()) return;
    Collider* old = hover_.get();
    // Set before OnMouseExit goes out, so hovered() already gives the new collider there, and the
    // check below notices if that message destroyed it.
    hover_ = Ref<Collider>(hit);
    Send(old, "OnMouseExit");
    if (hit && hover_) Send(hit, "OnMouseEnter");
}

void ColliderPointer::Press(Collider* hit) {
    press_ = Ref<Collider>(hit);
    // Holds back OnMouseDrag until the frame after the press.
    pressFrame_ = hit != nullptr;
    Send(hit, "OnMouseDown");
}

void ColliderPointer::Release(Collider* hit) {
    Collider* c = press_.get();
    // Cleared before any message, so pressed() is already empty in the handlers. The local Ref
    // then tells whether OnMouseUp destroyed the collider.
    press_ = {};
    if (!c) return;
    Ref<Collider> pressed(c);
    Send(c, "OnMouseUp");
    if (pressed && c == hit) Send(c, "OnMouseUpAsButton");
}

void ColliderPointer::Step() {
    const Pointer p = Read();
    pressFrame_ = false;
    Ref<Collider> hit(Cast(p));
    Hover(hit.get());
    // A button already held again after its release went up first; otherwise down came first.
    if (p.held && p.up && p.down) {
        Release(hit.get());
        Press(hit.get());
    } else {
        // A click that begins and ends within one frame runs both, press first, so it still gives
        // Down, Up and UpAsButton.
        if (p.down) Press(hit.get());
        if (p.up) Release(hit.get());
    }
    if (Collider* h = hover_.get(); h && h == hit.get()) Send(h, "OnMouseOver");
    if (p.held && !pressFrame_) Send(press_.get(), "OnMouseDrag");
}

}  // namespace eng
