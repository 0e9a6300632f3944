/*
 * Slides an object over a plane under the pointer, as seen by the main camera. A press brings the
 * plane up to date and stores the offset from the object to the hit; each drag step takes that
 * offset off the new hit, applies the optional box and modifier, and may send a message. Drag
 * steps do not check the plane again, so a press has to come first.
 */
#include "camera/drag/DragObjectAlongPlane.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

TOMO_REGISTER(DragObjectAlongPlane, eng::Behaviour,
              fields(planeOrigin, planeNormal, useLocalSpace, limitBounds, truncate, resetPositionOnStart, sendMessage,
                     message, messageTargets),
              methods(WasClicked, WasDraggedAbs, Initialize, RecalculatePlane))

void DragObjectAlongPlane::Initialize() {
    auto* drag = GetComponent<DragByCollider>();
    if (!drag) drag = gameObject()->AddComponent<DragByCollider>();
    drag->lockCamera = true;
    // In world space a zero origin counts as not set and the object's own place is used. For a
    // plane through the world origin, give another of its points, such as (1, 0, 0) when the
    // normal is (0, 1, 0).
    if (planeOrigin == eng::Vector3::zero && !useLocalSpace) planeOrigin = transform()->position();
    SetPlane(planeNormal, planeOrigin);
    lastPlaneNormal = planeNormal;
    lastPlaneOrigin = planeOrigin;
}

void DragObjectAlongPlane::SetPlane(eng::Vector3 normal, eng::Vector3 origin) {
    hasPlane_ = normal.normalized() != eng::Vector3::zero;
    plane = hasPlane_ ? eng::Plane(normal, origin) : eng::Plane();
}

void DragObjectAlongPlane::CheckPlane() {
    eng::Transform* t = transform();
    // In local space the plane moves with the object, so its transform is compared, and the first
    // check always recalculates. Edits to planeNormal or planeOrigin are not noticed in that mode;
    // call RecalculatePlane after them.
    bool changed = useLocalSpace ? !checked_ || t->position() != lastPosition || t->rotation() != lastRotation
                                 : planeNormal != lastPlaneNormal || planeOrigin != lastPlaneOrigin;
    checked_ = true;
    if (changed) RecalculatePlane();
}

void DragObjectAlongPlane::RecalculatePlane() {
    eng::Transform* t = transform();
    lastPlaneNormal = planeNormal;
    lastPlaneOrigin = planeOrigin;
    lastPosition = t->position();
    lastRotation = t->rotation();
    // The offset was measured on the old plane. Until the next press the object's position goes
    // right under the pointer.
    dist = eng::Vector3::zero;
    if (useLocalSpace)
        SetPlane((t->TransformPoint(planeNormal) - t->position()).normalized(), t->TransformPoint(planeOrigin));
    else
        SetPlane(planeNormal, planeOrigin);
}

bool DragObjectAlongPlane::PointerOnPlane(eng::Vector2 screen, eng::Vector3& point) const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !hasPlane_) return false;
    eng::Ray ray = cam->ScreenPointToRay(eng::Vector3{screen.x, screen.y, 0});
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    point = ray.GetPoint(enter);
    return true;
}

void DragObjectAlongPlane::WasClicked(eng::Vector2 pos) {
    CheckPlane();
    eng::Vector3 hit;
    bool met = PointerOnPlane(pos, hit);
    dist = met && !resetPositionOnStart ? hit - transform()->position() : eng::Vector3::zero;
}

eng::Vector3 DragObjectAlongPlane::KeepInBox(eng::Vector3 target, eng::Vector3 before) const {
    eng::Collider* box = limitBounds.get();
    if (!box) return target;
    eng::Bounds b = box->bounds();
    if (b.Contains(target)) return target;
    // With a box from 0 to 10 on x, a target at 12 becomes 10 when truncate is set; otherwise the
    // object stays where it was.
    return truncate ? b.ClosestPoint(target) : before;
}

void DragObjectAlongPlane::WasDraggedAbs(DragByCollider::PosDelta posDelta) {
    eng::Vector3 hit;
    if (PointerOnPlane(posDelta.pos, hit)) {
        eng::Transform* t = transform();
        eng::Vector3 p = KeepInBox(hit - dist, t->position());
        // The modifier has the last word: its result is not held in the box again.
        t->SetPosition(modifier ? modifier(p) : p);
    }
    // Sent even when the ray missed the plane, so receivers cannot take it as proof of a move.
    if (sendMessage) Announce();
}

// To the targets that exist, or to the own object when there are none.
void DragObjectAlongPlane::Announce() {
    std::vector<eng::Ref<eng::SceneObject>> targets = messageTargets;  // receivers may edit the list
    for (auto& r : targets)
        if (eng::SceneObject* o = r.get()) o->SendMessage(eng::Name(message), {}, false);
    // Only an empty list falls back to the own object; if the listed objects are all gone, no
    // message is sent.
    if (targets.empty() && gameObject()) gameObject()->SendMessage(eng::Name(message), {}, false);
}

std::string DragObjectAlongPlane::DebugState() const {
    eng::Vector3 p = transform()->position();
    return "at (" + eng::FixedList({p.x, p.y, p.z}, 2) + ")";
}

}  // namespace tomo
