/*
 * Start checks the anchors and the material, settles the camera and lets InitLine find or add a
 * renderer. InitLine and LateUpdate then share the same two steps, setting the widths and the end
 * points from where the anchors are now.
 */
#include "kits/math/geometry/LineConstantSize.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"

namespace tomo {

TOMO_REGISTER(LineConstantSize, eng::Behaviour, fields(width, startAnchor, endAnchor, material, targetCamera, autoUpdate))

void LineConstantSize::Start() {
    if (!startAnchor || !endAnchor || !material) {
        eng::Destroy(this);
        return;
    }
    // The main camera is looked up once, here; a later change of main camera is not followed.
    if (!targetCamera) targetCamera = eng::Camera::main();
    InitLine();
}

void LineConstantSize::InitLine() {
    eng::LineRenderer* lr = GetComponent<eng::LineRenderer>();
    // A renderer already on the object keeps its own material; a new one gets this component's.
    if (!lr) {
        lr = gameObject()->AddComponent<eng::LineRenderer>();
        lr->SetPositionCount(2);
        lr->SetSharedMaterial(material);
    }
    lr->useWorldSpace = true;
    line = lr;
    SetWidths();
    UpdatePositions();
}

float LineConstantSize::RelativeWidth(float w, const eng::Transform* target) const {
    const eng::Camera* cam = targetCamera.get();
    if (!cam || !target) return w;
    // With w = 0.01, an anchor 20 units from the camera gets width 0.2. Without a camera, w is
    // used as it is.
    return eng::Vector3::Distance(cam->transform()->position(), target->position()) * w;
}

void LineConstantSize::SetWidths() {
    if (eng::LineRenderer* lr = line.get()) lr->SetWidth(StartWidth(), EndWidth());
}

void LineConstantSize::UpdatePositions() {
    eng::LineRenderer* lr = line.get();
    if (!lr || !startAnchor || !endAnchor) return;
    lr->SetPositions({startAnchor->position(), endAnchor->position()});
}

void LineConstantSize::LateUpdate() {
    if (!autoUpdate || !line) return;
    SetWidths();
    UpdatePositions();
}

}  // namespace tomo
