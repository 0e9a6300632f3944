/*
 * Restarts a colour fade in each frame the pointer is over the object. Start() finds the fade or
 * removes the component; Update() does the hover test and runs the countdown that DisableFor()
 * begins.
 */
#include "camera/input/MouseHighlight.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

TOMO_REGISTER(MouseHighlight, eng::Behaviour, fields(toFade, enabledHighlight, disabledTime),
              methods(EnableHighlight, DisableHighlight, DisableFor))

void MouseHighlight::DisableFor(float seconds) {
    // A time of 0 or less starts no countdown, so the highlight then stays off until something
    // else switches it on.
    enabledHighlight = false;
    disabledTime = seconds;
}

void MouseHighlight::Start() {
    if (!toFade) toFade = GetComponent<ColorFade>();
    if (!toFade) {
        eng::Log::Warning("MouseHighlight on " + gameObject()->name + " has no ColorFade to play; removed.");
        eng::Destroy(this);
    }
}

bool MouseHighlight::PointerIsOver() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    eng::RaycastHit hit;
    const int mask = cam->cullingMask & eng::Physics::DefaultRaycastLayers;
    if (!eng::Physics::Raycast(cam->ScreenPointToRay(eng::Input::mousePosition()), hit, cam->farClipPlane, mask))
        return false;
    return hit.gameObject() == gameObject();
}

void MouseHighlight::Update() {
    // The ray is cast last, only when the highlight is on and has a fade. Since the countdown runs
    // after this, a highlight that comes back shows from the next frame.
    if (enabledHighlight && toFade && PointerIsOver()) toFade->Play();
    if (disabledTime > 0) {
        disabledTime -= eng::Time::deltaTime();
        if (disabledTime <= 0) enabledHighlight = true;
    }
}

}  // namespace tomo
