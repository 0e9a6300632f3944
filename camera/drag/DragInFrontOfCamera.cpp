/*
 * Carries an object in front of the camera between a press and its release. DragStart saves the
 * place, the resize factor and the layer, then takes the first Drag step itself; DragEnd undoes
 * the changes from what was saved. The carried_ flag orders the three: a second start cannot
 * overwrite the saved values, and the end takes effect once although both the gesture callback and
 * Update can call it.
 */
#include "camera/drag/DragInFrontOfCamera.h"

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "shell/Math3d.h"

namespace tomo {

TOMO_REGISTER(DragInFrontOfCamera, eng::Behaviour, fields(targetCollider, targetCamera, cameraDistance, resize, changeLayer),
              methods(DragStart, Drag, DragEnd))

namespace {

bool PointerHeld() { return eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0; }

}  // namespace

void DragInFrontOfCamera::Start() {
    if (!targetCamera) targetCamera = eng::Camera::main();
    if (!targetCollider) targetCollider = GetComponent<eng::Collider>();
    ScreenInput::DragStart(this, [this] { DragStart(); }, targetCollider.get(), 0);
    ScreenInput::Drag(this, [this] { Drag(); }, targetCollider.get(), 0);
    ScreenInput::DragEnd(this, [this] { DragEnd(); }, targetCollider.get(), 0);
}

// The gesture layer ends only presses that became drags: a tap is ended here at its release.
void DragInFrontOfCamera::Update() {
    if (carried_ && !PointerHeld()) DragEnd();
}

void DragInFrontOfCamera::DragStart() {
    eng::Camera* cam = targetCamera.get();
    if (!cam || carried_) return;
    eng::Transform* t = transform();
    eng::Vector3 c = cam->transform()->position();
    eng::Vector3 f = cam->transform()->forward();
    // The depth along the view direction counts, not the straight distance. For a camera at the
    // origin looking along z, an object at (3, 0, 8) has depth 8; with cameraDistance 2 the factor
    // is 4, so a quarter of the scale looks the same size.
    float d = eng::Vector3::Distance(c, Math3d::ProjectQintoAB(t->position(), c, c + f));
    // An object at the camera's depth (or no distance) has no size to keep.
    toResize = d > 0 && cameraDistance > 0 ? d / cameraDistance : 1;
    startPos = t->position();
    if (resize) t->SetLocalScale(t->localScale() / toResize);
    if (ChangesLayer()) {
        oldLayer = gameObject()->layer;
        gameObject()->layer = changeLayer - 1;
    }
    carried_ = true;
    Drag();
}

void DragInFrontOfCamera::Drag() {
    eng::Camera* cam = targetCamera.get();
    if (!cam || !carried_) return;
    MCam::LockAll();
    // During the layer's callbacks its last position is still the previous frame's; with this
    // frame's movement the object stays under the pointer.
    eng::Vector2 at = ScreenInput::lastPos() + ScreenInput::deltaPos();
    eng::Ray ray = cam->ScreenPointToRay(eng::Vector3{at.x, at.y, 0});
    // The distance is measured along the pointer's ray, so the object stays equally far from the
    // camera at the screen's edge and at its centre.
    transform()->SetPosition(cam->transform()->position() + ray.direction.normalized() * cameraDistance);
}

void DragInFrontOfCamera::DragEnd() {
    if (!carried_) return;
    carried_ = false;
    eng::Transform* t = transform();
    // resize and changeLayer are read again here to decide what to undo, so they must stay as they
    // were at the press.
    if (resize) t->SetLocalScale(t->localScale() * toResize);
    t->SetPosition(startPos);
    if (ChangesLayer()) gameObject()->layer = oldLayer;
}

std::string DragInFrontOfCamera::DebugState() const {
    const std::string layer = "layer " + std::to_string(gameObject()->layer);
    eng::Camera* cam = targetCamera.get();
    if (!carried_ || !cam) return "at rest " + layer;
    float d = eng::Vector3::Distance(cam->transform()->position(), transform()->position());
    return "carried " + eng::FixedText(d, 2) + " from the camera, shrunk " + eng::FixedText(toResize, 2) + " times, " +
           layer;
}

}  // namespace tomo
