/*
 * Overwrites three properties of targetCam as a group and writes the earlier values back together.
 * toRestore_ links the two halves: the first entry sets it along with the saved values, and
 * leaving clears it. If there is no camera at that first entry, nothing is saved and leaving does
 * nothing.
 */
#include "lessons/setups/state/looks/SSSetCameraProperties.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

TOMO_REGISTER(SSSetCameraProperties, StepSetupObj, fields(targetCam, orthographic, cullingMask, backgroundColor),
              methods(EnterStep, ExitStep))

void SSSetCameraProperties::EnterStep() {
    eng::Camera* cam = targetCam.get();
    if (!cam) {
        noCamera_("SSSetCameraProperties on " + name() + ": no camera");
        return;
    }
    // Saved only on an entry after a leaving: an entry without one keeps the values to restore.
    if (!toRestore_) {
        // With a camera mask of 5 before two entries in a row, previousCullingMask stays 5; saving
        // again would store cullingMask, which the first entry wrote.
        wasOrthoGraphic = cam->orthographic;
        previousCullingMask = cam->cullingMask;
        prevBackgroundColor = cam->backgroundColor;
        toRestore_ = true;
    }
    cam->orthographic = orthographic;
    cam->cullingMask = cullingMask;
    cam->backgroundColor = backgroundColor;
}

void SSSetCameraProperties::ExitStep() {
    if (!toRestore_) return;
    toRestore_ = false;
    eng::Camera* cam = targetCam.get();
    if (!cam) return;
    cam->orthographic = wasOrthoGraphic;
    cam->cullingMask = previousCullingMask;
    cam->backgroundColor = prevBackgroundColor;
}

std::string SSSetCameraProperties::DebugState() const {
    return std::string("wasOrthographic=") + (wasOrthoGraphic ? "true" : "false") +
           " previousCullingMask=" + std::to_string(previousCullingMask) + " prevBackground=" +
           prevBackgroundColor.ToString() + (toRestore_ ? " (to restore)" : "");
}

}  // namespace tomo
