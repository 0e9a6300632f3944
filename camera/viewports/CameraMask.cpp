/*
 * Keeps a lens camera and its mask object aimed at one screen point, stored as a pixel offset from
 * the centre of the lens's rectangle. Clicks and drags turn pointer positions into such offsets,
 * and SetTarget clamps them, places the mask and turns the lens. LateUpdate repeats this with the
 * stored offset when the object has moved or the viewports no longer share a centre. Showing and
 * hiding go through one flag, which Adjust carries over to the camera and the children.
 */
#include "camera/viewports/CameraMask.h"

#include "camera/core/DeveloperKeys.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace tomo {

TOMO_REGISTER(CameraMask, eng::Behaviour,
              fields(autoUpdate, mask, startEnabled, depth, size, compensation, spriteNameUp, spriteNameDown,
                     activateChilds),
              methods(Switch, SetState, Reset, WasClicked, WasDraggedAbs, PutAtRelative))

namespace {

eng::Vector3 AlongRay(const eng::Camera& camera, eng::Vector2 screen, float distance) {
    eng::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0});
    return ray.origin + ray.direction.normalized() * distance;
}

eng::Vector2 CentreOf(eng::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

}  // namespace

bool CameraMask::HasItsParts() const {
    if (!own()) eng::Log::Warning("CameraMask: targetCamera not found");
    if (!mask) eng::Log::Warning("CameraMask: mask not defined");
    return own() && mask;
}

void CameraMask::Start() {
    // Returning here leaves `initialized_` false, so OnEnable and LateUpdate do nothing for a lens
    // without its parts.
    if (!HasItsParts()) {
        eng::Destroy(this);
        return;
    }
    delta_ = eng::Vector2::zero;
    // Collected once: children attached after Start are not switched with the mask.
    for (size_t i = 0; i < transform()->childCount(); ++i) children_.emplace_back(transform()->GetChild(i));
    // Comes before SetTarget, which clamps the aim into this rectangle and measures from its
    // centre.
    CopyMainRect();
    SetTarget(eng::Vector2::zero);
    lastCamPos_ = transform()->position();
    own()->SetEnabled(false);
    initialized_ = true;
    maskEnabled_ = startEnabled;
    Adjust();
}

void CameraMask::OnEnable() {
    // Before Start has run the children are not collected yet; Start makes the first Adjust
    // itself.
    if (!initialized_) return;
    maskEnabled_ = startEnabled;
    Adjust();
}

void CameraMask::Adjust() {
    if (eng::Camera* cam = own()) cam->SetEnabled(maskEnabled_);
    if (!activateChilds) return;
    for (auto& child : children_)
        if (child) child->gameObject()->SetActive(maskEnabled_);
}

void CameraMask::CopyMainRect() {
    eng::Camera* main = eng::Camera::main();
    eng::Camera* cam = own();
    if (main && cam && main != cam) cam->SetPixelRect(main->pixelRect());
}

eng::Vector2 CameraMask::Centre() const {
    eng::Camera* cam = own();
    return cam ? CentreOf(cam->pixelRect()) : eng::Vector2::zero;
}

void CameraMask::SetTarget(eng::Vector2 offset) {
    eng::Camera* cam = own();
    eng::Camera* main = eng::Camera::main();
    if (!cam || !mask) return;
    eng::Rect r = cam->pixelRect();
    eng::Vector2 c = CentreOf(r);
    eng::Vector2 p{eng::Mathf::Clamp(c.x + offset.x, r.x, r.x + r.width),
                   eng::Mathf::Clamp(c.y + offset.y, r.y, r.y + r.height)};
    // Stores the clamped offset, not the requested one, so later re-aiming starts from a point
    // inside the rectangle.
    targetPos_ = p - c;
    // The mask stays under the pointer in the main view (the pointer drags it through the main
    // camera; the lens's own rays turn with the lens), and keeps its place when the lens turns
    // (it may be one of the lens's children).
    eng::Vector3 maskAt = AlongRay(main ? *main : *cam, p, depth);
    mask->SetPosition(maskAt);
    if (!main) return;
    // Compensation sets how far the lens follows the mask. With the centre at x 400 and the mask
    // at x 500, 0.5 aims at x 450, 0 at the centre and 1 at the mask.
    eng::Vector2 aim = compensation >= 1 ? p : c + (p - c) * eng::Mathf::Clamp01(compensation);
    eng::Vector3 up = main->transform()->up();
    transform()->LookAt(AlongRay(*main, aim, depth), up);
    // Set a second time because LookAt above carries the mask along when it is a child of the
    // lens.
    mask->SetPosition(maskAt);
    mask->LookAt(transform()->position(), up);
}

void CameraMask::LateUpdate() {
    if (!initialized_) return;
    if (eng::Input::GetKeyUp(eng::KeyCode::Z) && DeveloperKeys::Active()) {
        maskEnabled_ = !maskEnabled_;
        Adjust();
    }
    if (!autoUpdate) return;
    eng::Camera* main = eng::Camera::main();
    eng::Camera* cam = own();
    if (!cam || !mask) return;
    bool moved = transform()->position() != lastCamPos_;
    bool shifted = main && CentreOf(cam->rect) != CentreOf(main->rect);
    if (moved || shifted) {
        CopyMainRect();
        SetTarget(targetPos_);
    }
    // The mask shrinks with the lens's field of view: 30 against the main camera's 60, at size
    // 0.2, gives a scale of 0.1.
    if (main && main->fieldOfView > 0) mask->SetLocalScale(eng::Vector3::one * (cam->fieldOfView / main->fieldOfView * size));
    lastCamPos_ = transform()->position();
}

void CameraMask::WasClicked(eng::Vector2 pos) {
    eng::Vector2 c = Centre();
    // Keeps the grip, so the mask doesn't jump to the pointer. With the target at 30 and a click
    // at 50 from the centre, delta is -20; dragging to 60 then gives 40, the same 10 pixels the
    // pointer moved.
    delta_ = targetPos_ - (pos - c);
    targetPos_ = pos - c;
}

void CameraMask::WasDraggedAbs(DragByCollider::PosDelta drag) { SetTarget((drag.pos - Centre()) + delta_); }

void CameraMask::Switch() {
    maskEnabled_ = !maskEnabled_;
    Adjust();
}

void CameraMask::SetState(bool state) {
    maskEnabled_ = state;
    Adjust();
}

void CameraMask::Reset() {
    maskEnabled_ = startEnabled;
    Adjust();
    delta_ = targetPos_ = eng::Vector2::zero;
    SetTarget(eng::Vector2::zero);
}

void CameraMask::PutAtRelative(eng::Vector2 pos) {
    if (eng::Camera* cam = own()) {
        cam->rect.x = pos.x;
        cam->rect.y = pos.y;
    }
}

}  // namespace tomo
