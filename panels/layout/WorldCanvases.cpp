/*
 * Relates canvases to the 3D scene. CanvasOnObject fits a canvas to a target object,
 * AnchorWorldScreen keeps an interface element at the screen position of a scene point, and
 * CanvasMainCamera binds a canvas to the main camera. In their Start methods, references left
 * unset fall back to the component's own object or its parent.
 */
#include "panels/layout/WorldCanvases.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(CanvasOnObject, eng::Behaviour, fields(targetTransform, targetCanvas, resolution, constantUpdate))
TOMO_REGISTER(AnchorWorldScreen, eng::Behaviour, fields(targetAnchor, targetUI, targetCamera))
TOMO_REGISTER(CanvasMainCamera, eng::Behaviour, fields(targetCanvas))

namespace {
// A world-scale ratio, 1 when the divisor is zero.
float Ratio(float a, float b) { return b != 0 ? a / b : 1; }
}  // namespace

void CanvasOnObject::Start() {
    if (!targetTransform) targetTransform = transform()->parent();
    if (!targetCanvas) targetCanvas = eng::RectTransform::Of(gameObject());
    Fit();
}

void CanvasOnObject::Fit() {
    eng::Transform* target = targetTransform.get();
    eng::RectTransform* canvas = targetCanvas.get();
    if (!target || !canvas) return;
    // An inactive target counts as scale zero, which collapses the canvas below; once it is active
    // again the scale differs from lastSize, so the next Fit restores the canvas.
    eng::Vector3 s = target->gameObject()->activeInHierarchy() ? target->localScale() : eng::Vector3::zero;
    eng::Vector3 p = target->position();
    // The flag fitted_ forces the first pass, before there are values to compare with.
    if (fitted_ && !constantUpdate && s == lastSize && resolution == lastResolution && p == lastPosition) return;
    fitted_ = true;
    lastSize = s;
    lastResolution = resolution;
    lastPosition = p;
    float fx = 1, fy = 1;
    // A canvas under the target already inherits its scale, so the factors stay 1. Otherwise they
    // make up for the difference between the target's world scale and that of the canvas's own
    // parent.
    if (!canvas->IsChildOf(target)) {
        canvas->SetPositionAndRotation(p, target->rotation());
        eng::Vector3 parentScale = canvas->parent() ? canvas->parent()->lossyScale() : eng::Vector3::one;
        eng::Vector3 targetScale = target->lossyScale();
        fx = Ratio(targetScale.x, parentScale.x);
        fy = Ratio(targetScale.y, parentScale.y);
    }
    // Size and scale cancel out: a target scale of 2 at resolution 100 gives a size of 200 and,
    // for a child canvas, a scale of 1/200, so it spans one local unit of the target. The test
    // avoids a division by zero.
    if (s.x > 0 && s.y > 0 && resolution > 0)
        canvas->SetLocalScale({fx / (s.x * resolution), fy / (s.y * resolution), 1});
    else
        canvas->SetLocalScale(eng::Vector3::zero);
    canvas->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, s.x * resolution);
    canvas->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, s.y * resolution);
}

void AnchorWorldScreen::Start() {
    if (!targetUI) targetUI = eng::RectTransform::Of(gameObject());
}

void AnchorWorldScreen::LateUpdate() {
    eng::Transform* anchor = targetAnchor.get();
    eng::RectTransform* ui = targetUI.get();
    // Without a set camera the main one is looked up on each call, so a change of main camera is
    // followed.
    eng::Camera* cam = targetCamera ? targetCamera.get() : eng::Camera::main();
    if (!anchor || !ui || !cam) return;
    eng::Vector3 screen = cam->WorldToScreenPoint(anchor->position());
    ui->SetPosition({screen.x, screen.y, ui->position().z});
}

void CanvasMainCamera::Start() {
    if (!targetCanvas) targetCanvas = GetComponent<eng::Canvas>();
    eng::Canvas* c = targetCanvas.get();
    if (!c) return;
    c->renderMode = eng::RenderMode::ScreenSpaceCamera;
    c->worldCamera = eng::Camera::main();
}

}  // namespace tomo
