/*
 * Schedules one routine per rail, each waiting its own summed delay before it has the camera
 * select that rail's point. PlayCameraTrail reaches the same start through a delayed Invoke.
 * CancelRails addresses both stages by the names they were started under.
 */
#include "objects/behaviours/MOCameraMovimentSequence.h"

#include <utility>

#include "camera/core/MCam.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(CameraRail, void, fields(Point, movimentDuration))
TOMO_REGISTER(MOCameraMovimentSequence, eng::Behaviour, fields(startingDelay, rails),
              methods(PlayCameraTrail, StartCameraRail, CancelRails, Configure))

namespace {
const eng::Name kStart("StartCameraRail");
const eng::Name kRailRoutine("CameraRail");
}  // namespace

void MOCameraMovimentSequence::Update() { Configure(); }

void MOCameraMovimentSequence::Configure() {
    if (!targetCamera) targetCamera = eng::SceneObject::FindObjectOfType<MCam>();
}

void MOCameraMovimentSequence::PlayCameraTrail() { Invoke(kStart, startingDelay); }

void MOCameraMovimentSequence::StartCameraRail() {
    // Durations add up to start times: 2, 3 and 4 seconds give delays of 0, 2 and 5, and the last
    // duration delays nothing.
    float delay = 0;
    for (const CameraRail& rail : rails) {
        StartRoutine(SelectAfter(delay, rail.Point), kRailRoutine);
        delay += rail.movimentDuration;
    }
}

void MOCameraMovimentSequence::CancelRails() {
    CancelInvoke(kStart);
    StopRoutine(kRailRoutine);
}

// The point is taken by value, so the waiting routine keeps its own reference even if rails
// changes.
eng::Routine MOCameraMovimentSequence::SelectAfter(float delay, eng::Ref<eng::SceneObject> point) {
    co_await eng::Seconds(delay);
    // Looked up after the wait, so a controller that appeared meanwhile is found.
    Configure();
    MCam* cam = targetCamera.get();
    if (!cam) {
        eng::Log::Warning("MOCameraMovimentSequence: no camera controller in the scene for " + gameObject()->name);
        co_return;
    }
    cam->Select(point.get(), 100);
}

}  // namespace tomo
