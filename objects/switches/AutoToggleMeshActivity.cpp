/*
 * Watches the highlight's activity each frame and switches the mesh only when that activity
 * changes.
 */
#include "objects/switches/AutoToggleMeshActivity.h"

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AutoToggleMeshActivity, eng::Behaviour, fields(meshObject, highlightObject))

void AutoToggleMeshActivity::Start() {
    // A highlight that begins inactive counts as no change, so the mesh keeps its own activity
    // until the first switch.
    highlightLastState = false;
    highlightChangedState = false;
}

// True while either object is unset; Update then leaves before its unchecked uses of both.
bool AutoToggleMeshActivity::ReportMissing() {
    if (meshObject.get() && highlightObject.get()) {
        reportedMissing = false;
        return false;
    }
    // Logged once per spell of missing objects: a line every frame would flood the log.
    if (!reportedMissing) eng::Log::Warning("Atribua uma mesh highlight e uma mesh para este objeto");
    reportedMissing = true;
    return true;
}

void AutoToggleMeshActivity::Update() {
    if (ReportMissing()) return;
    const bool highlightNow = highlightObject.get()->activeInHierarchy();
    if (highlightNow == highlightLastState && !highlightChangedState) return;
    // Must precede the update of highlightLastState: when the highlight goes on, the old value
    // false switches the mesh off.
    meshObject.get()->SetActive(highlightLastState);
    highlightLastState = highlightNow;
    highlightChangedState = false;
}

}  // namespace tomo
