/*
 * Assembles the camera rig once, in Awake, from the scales and buttons set on the component. The
 * controller is added before the input behaviours because they look for it on their own object and
 * remove themselves without it. Where the hack applies, a second camera takes over clearing the
 * background, and Update keeps its colour equal to the main camera's. The two screen grab methods
 * form a pair: the first gives the main camera its own clear flags back, the second returns it to
 * clearing depth only.
 */
#include "camera/rig/MCSGDefault.h"

#include "camera/core/MCam.h"
#include "camera/input/ScreenInput.h"
#include "camera/rig/MCAControlMove.h"
#include "camera/rig/MCSMouseDragMove.h"
#include "camera/rig/MCSMouseDragRotate.h"
#include "camera/rig/MCSMouseDragUnselect.h"
#include "camera/rig/MCSMouseWheelMove.h"
#include "camera/viewports/T110Hacker.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCSGDefault, eng::Behaviour,
              fields(moveScale, rotateScale, zoomScale, targetButton1, targetButton2, allowUnselect, reference,
                     myBackgroundCam),
              methods(RevertCameraToOriginalForScreenGrab, SetCameraBackAfterScreenGrab))

namespace {
constexpr float kBackgroundDepth = -50;
}

void MCSGDefault::Awake() {
    if (T110Hacker::ShouldUseBackgroundCameraHack()) BuildBackgroundCamera();
    eng::SceneObject* go = gameObject();
    if (!go->GetComponent<MCam>()) go->AddComponent<MCam>();
    // Zero counts as switched on: the behaviour is added, but its scale is 0.
    if (rotateScale >= 0) {
        auto* rotate = go->AddComponent<MCSMouseDragRotate>();
        rotate->scale = rotateScale;
        rotate->targetButton = targetButton1;
    }
    if (zoomScale >= 0) {
        go->AddComponent<MCSMouseWheelMove>()->scale = zoomScale;
        // The wheel behaviour can act by shifting the slider, and this link turns the slider's
        // value into a camera distance.
        go->AddComponent<MCAControlMove>();
    }
    if (moveScale >= 0) {
        auto* move = go->AddComponent<MCSMouseDragMove>();
        move->scale = moveScale;
        move->targetButton = targetButton2;
    }
    // Shares its button with drag to move, so with both on, one drag first unselects and then
    // moves the camera.
    if (allowUnselect) go->AddComponent<MCSMouseDragUnselect>()->targetButton = targetButton2;
    ScreenInput::SetDefaultCamera(GetComponent<eng::Camera>());
}

void MCSGDefault::BuildBackgroundCamera() {
    eng::Camera* main = GetComponent<eng::Camera>();
    if (!main) return;
    myCamera = main;
    eng::SceneObject* bg = eng::SceneObject::Create("BackgroundCamera", gameObject());
    if (!bg) return;
    auto* cam = bg->AddComponent<eng::Camera>();
    cam->clearFlags = main->clearFlags;
    cam->backgroundColor = main->backgroundColor;
    // An empty mask draws no objects, so this camera does nothing but clear the screen.
    cam->cullingMask = 0;
    // Cameras of lower depth render first, which puts the cleared background behind the main
    // picture.
    cam->depth = kBackgroundDepth;
    myBackgroundCam = cam;
    // Must follow the copying of the flags above, since the background camera holds the only
    // record of the original ones. Clearing depth alone keeps the background already drawn.
    main->clearFlags = eng::CameraClearFlags::Depth;
}

void MCSGDefault::Update() {
    eng::Camera* bg = myBackgroundCam.get();
    eng::Camera* main = myCamera.get();
    if (bg && main) bg->backgroundColor = main->backgroundColor;
}

void MCSGDefault::RevertCameraToOriginalForScreenGrab() {
    eng::Camera* bg = myBackgroundCam.get();
    eng::Camera* main = myCamera.get();
    if (bg && main) main->clearFlags = bg->clearFlags;
}

void MCSGDefault::SetCameraBackAfterScreenGrab() {
    if (eng::Camera* main = myCamera.get(); main && myBackgroundCam) main->clearFlags = eng::CameraClearFlags::Depth;
}

}  // namespace tomo
