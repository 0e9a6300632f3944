/*
 * Links two directions of control around a cached distance range and orbit centre, both filled
 * when the camera selects an object. SetZoom turns a slider value into a distance and moves the
 * camera along its present line to the centre. Update notices that the camera or the centre has
 * moved and has CheckZoom write the matching value back to the slider. UpdateZoomRangeAsync delays
 * a fresh reading of the range until its calls have stopped for a while, then has the slider
 * re-apply its value.
 */
#include "camera/rig/MCAControlMove.h"

#include <algorithm>

#include "camera/motion/MCTControlDistance.h"
#include "camera/rig/MCSelfInput.h"
#include "camera/rig/ZoomSliderHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCAControlMove, eng::Behaviour, fields(mcam, minDist, maxDist, centre, defaultWaitTime),
              methods(Select, UnSelect, SetZoom, CheckZoom, UpdateZoomRangeAsync))

namespace {

MCTControlDistance* TargetDistance(MCam* cam) {
    eng::SceneObject* target = cam ? cam->targetObject.get() : nullptr;
    return target ? target->GetComponent<MCTControlDistance>() : nullptr;
}

void WarnNoZoom() { eng::Log::Warning("Zoom failed to initilize"); }

}  // namespace

MCAControlMove* MCAControlMove::instance() { return eng::RememberedInstanceOf<MCAControlMove>(); }

void MCAControlMove::Awake() { eng::RememberInstance(this); }

void MCAControlMove::Start() {
    if (!mcam) mcam = MCam::GetInstance();
    if (MCam* cam = mcam.get()) {
        cam->onSelect.AddListener(this, [this] { Select(); });
        cam->onUnselect.AddListener(this, [this] { UnSelect(); });
    }
    if (LessonInterface* ui = MCSelfInput::SceneInterface())
        ui->AddZoomListener(this, [this](float prop) { SetZoom(prop); });
    else
        WarnNoZoom();
}

// Leaves the old limits untouched and returns false when the selected object has no distance
// component.
bool MCAControlMove::ReadRange() {
    MCTControlDistance* distance = TargetDistance(mcam.get());
    if (!distance) return false;
    minDist = distance->minDistanceR();
    maxDist = distance->maxDistanceR();
    return true;
}

void MCAControlMove::Select() {
    MCTControlDistance* distance = TargetDistance(mcam.get());
    if (!distance || !ReadRange()) return;
    centre = distance->Centre();
}

// Equal limits switch the zoom off: SetZoom returns at once and CheckZoom leaves the slider alone.
// The centre stays set, so the orthographic size still follows the distance.
void MCAControlMove::UnSelect() {
    minDist = 0;
    maxDist = 0;
}

void MCAControlMove::Update() {
    MCam* cam = mcam.get();
    eng::Transform* c = centre.get();
    if (!cam || !c) return;
    if (cam->camTransform()->position() != lastCamPos || c->position() != lastCentre) CheckZoom();
}

void MCAControlMove::CheckZoom() {
    MCam* cam = mcam.get();
    eng::Transform* c = centre.get();
    if (!cam || !c) return;
    lastCamPos = cam->camTransform()->position();
    lastCentre = c->position();
    float d = eng::Vector3::Distance(lastCamPos, lastCentre);
    if (eng::Camera* camera = cam->targetCamera.get()) camera->orthographicSize = d;
    // Guards the division against an empty range. With limits 2 and 10, a distance of 4 gives the
    // slider 1 - 2/8 = 0.75.
    if (maxDist > minDist) {
        if (LessonInterface* ui = MCSelfInput::SceneInterface())
            ui->SetZoom(1 - (d - minDist) / (maxDist - minDist), false);
        else
            WarnNoZoom();
    }
}

void MCAControlMove::SetZoom(float prop) {
    if (minDist >= maxDist) return;
    MCam* cam = mcam.get();
    eng::Transform* c = centre.get();
    if (!cam || !c) return;
    // The inverse of CheckZoom's formula: with limits 2 and 10, 0.75 gives 2 + 8 * 0.25 = 4. The
    // clamp keeps slider values outside 0..1 within the limits.
    float d = minDist + (maxDist - minDist) * std::clamp(1 - prop, 0.0f, 1.0f);
    // Moving an orthographic camera along its view does not change the picture's size, so the size
    // has to follow the distance.
    if (eng::Camera* camera = cam->targetCamera.get()) camera->orthographicSize = d;
    eng::Transform* camT = cam->camTransform();
    eng::Vector3 offset = camT->position() - c->position();
    // A camera on the centre has no line through it: it backs off along its view direction.
    eng::Vector3 dir = offset.magnitude() > 1e-6f ? offset.normalized() : -camT->forward();
    cam->MoveTo(c->position() + dir * d, false);
}

void MCAControlMove::UpdateZoomRangeAsync() {
    MCTControlDistance* distance = TargetDistance(mcam.get());
    MCam* cam = mcam.get();
    eng::Transform* c = centre.get();
    if (!distance || !cam || !c) return;
    float d = eng::Vector3::Distance(cam->camTransform()->position(), c->position());
    // A distance exactly on a limit counts as outside and starts the wait.
    if (d > distance->minDistanceR() && d < distance->maxDistanceR()) return;
    // A positive waitTime also means that RangeWait is running, so a repeated call only restarts
    // the countdown and no second routine is started.
    bool running = waitTime > 0;
    waitTime = defaultWaitTime;
    if (!running) StartRoutine(RangeWait(), eng::Name("RangeWait"));
}

eng::Routine MCAControlMove::RangeWait() {
    while (waitTime > 0) {
        co_await eng::NextFrame();
        waitTime -= eng::Time::deltaTime();
        if (waitTime <= 0) waitTime = -1;
    }
    // The range must be read before the refresh, because the refresh makes SetZoom compute
    // distances from it.
    ReadRange();
    if (ZoomSliderHandler* slider = ZoomSliderHandler::instance()) slider->Refresh();
}

}  // namespace tomo
