/*
 * Turns pointer drags into calls on the stroke store. Register ties the drag callbacks to buttons:
 * StartLine opens a stroke and AddPoint extends it, while Erase cuts along the path since the
 * previous eraser position and EndErase forgets that position. Screen positions pass through
 * CameraPoint, whose distance depends on the stroke depth that StartLine advances.
 */
#include "annotation/pen/MouseLineDraw.h"

#include <algorithm>

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/anchors/AnnotationAnchor.h"
#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

using eng::Vector2;
using eng::Vector3;

TOMO_REGISTER(MouseLineDraw::MouseLineDrawSS, void, fields(depth, width, points))

MouseLineDraw::MouseLineDraw(AnnotationAnchor* anchor)
    : lines(anchor), targetCamera(eng::Camera::main()), owner_(anchor) {}

MouseLineDraw::~MouseLineDraw() { Unregister(); }

ScreenInput::Handler MouseLineDraw::Own(ScreenInput::Handler h) const {
    if (AnnotationAnchor* a = owner_.get()) {
        h->owner = a;
        h->bound = true;
    }
    return h;
}

void MouseLineDraw::Register(int drawButton, int eraseButton) {
    if (drawButton >= 0) {
        drawInputA = Own(ScreenInput::DragStart([this] { StartLine(); }, nullptr, drawButton));
        drawInputB = Own(ScreenInput::Drag([this] { AddPoint(); }, nullptr, drawButton));
    }
    if (eraseButton >= 0) {
        eraseInputA = Own(ScreenInput::Drag([this] { Erase(); }, nullptr, eraseButton));
        eraseInputB = Own(ScreenInput::DragEnd([this] { EndErase(); }, nullptr, eraseButton));
    }
}

// A handler marked as bound to no owner leaves the gesture layer at its next pass and is never
// called again, which needs no access to the layer (the pen may go while its scene is torn down).
void MouseLineDraw::Unregister() {
    // Clearing targetFunction also drops the callbacks, which capture this pen.
    for (ScreenInput::Handler* h : {&drawInputA, &drawInputB, &eraseInputA, &eraseInputB}) {
        if (*h) {
            (*h)->bound = true;
            (*h)->owner = nullptr;
            (*h)->targetFunction = nullptr;
        }
        h->reset();
    }
}

float MouseLineDraw::CameraWidth() const {
    eng::Camera* camera = targetCamera.get();
    if (!camera || !camera->orthographic) return width;
    // With width 1, camera size 10 and a factor of 1, the result is 1 * (10 / 5) = 2.
    return width * (camera->orthographicSize / standardCameraSize) * AnnotationManagerMk2::orthoCamMod();
}

Vector3 MouseLineDraw::CameraPoint(Vector2 p) const {
    eng::Camera* camera = targetCamera.get();
    // With the default values, depth 100 gives 10 - 0.001 = 9.999.
    Vector3 screen{p.x, p.y, distance - deltaDist * static_cast<float>(depth)};
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void MouseLineDraw::StartLine() {
    lines.StartLine(CameraWidth(), targetMaterial);
    // Raised before any point is added, so from a depth of 0 the first stroke lies at depth 1.
    // Once the maximum is reached, further strokes share one distance.
    if (depth < maxDepth) ++depth;
}

void MouseLineDraw::AddPoint() {
    float now = eng::Time::time();
    Vector2 pointer = ScreenInput::lastPos();
    // A point is skipped only when it is both too soon and too near. At 30 points a second, 0.01 s
    // after the last one, a move of 5 is dropped and a move of 12 kept. The initial time of minus
    // infinity lets the first point through.
    if (now - lastPointTime < 1.0f / maxPPS && (pointer - lastPoint).magnitude() < deltaBreak) return;
    lastPoint = pointer;
    lastPointTime = now;
    lines.AddPoint(CameraPoint(pointer));
}

void MouseLineDraw::Erase() {
    Vector2 pointer = ScreenInput::lastPos();
    // A negative x means there is no previous position, so the drag starts at the pointer.
    Vector2 start = lastErase.x >= 0 ? Vector2{lastErase.x, lastErase.y} : pointer;
    Vector3 p1 = CameraPoint(start), c = CameraPoint(pointer);
    // A resting pointer would give a path without direction, and the eraser's band needs one, so
    // the end is shifted by a tiny amount.
    Vector3 p2 = (p1 - c).magnitude() > 0.00001f ? c : CameraPoint(start + Vector2{0.0001f, 0});
    Vector3 d;
    eng::Camera* camera = targetCamera.get();
    if (camera && camera->orthographic)
        d = camera->transform()->forward();
    else
        d = ((p1 + p2) / 2.0f - (camera ? camera->transform()->position() : Vector3::zero)).normalized();
    lines.EraseLinePlaneByPoints(p1, p2, d, CameraWidth());
    lastErase = {pointer.x, pointer.y, 0};
}

void MouseLineDraw::EndErase() { lastErase = {-1, -1, -1}; }

MouseLineDraw::MouseLineDrawSS MouseLineDraw::SaveState() const {
    MouseLineDrawSS s;
    s.width = width;
    s.points = lines.SaveState();
    s.depth = depth;
    return s;
}

void MouseLineDraw::Restore(const MouseLineDrawSS& saved) {
    // Strokes bring their own saved widths; the pen's width, set below, applies to strokes started
    // later.
    lines.Restore(saved.points, targetMaterial);
    depth = std::clamp(saved.depth, 0, maxDepth);
    width = saved.width;
}

}  // namespace tomo
