/*
 * Moves an object along one line under the pointer. A press stores the offset between the
 * pointer's hit on the drag plane and the object; each drag step takes that offset off the new
 * hit, projects the result onto the axis and clamps it. Init runs once, from Start or from an
 * earlier message, and derives the axis and the range from where the object stands at that moment.
 * The plane depends on the camera's position, so it is rebuilt when that changes.
 */
#include "camera/drag/AxisDragger.h"

#include <cmath>
#include <limits>

#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "shell/Math3d.h"

namespace tomo {

TOMO_REGISTER(AxisDraggerSS, void, fields(position))
TOMO_REGISTER(AxisDragger, eng::Behaviour, fields(targetAxis, localPosition, min, max, cam),
              methods(WasClicked, WasDraggedAbs))

namespace {

// Shorter than this the axis (or the plane's normal) gives no direction.
constexpr float kTiny = 1e-6f;

bool IsZero(eng::Vector3 v) { return v.sqrMagnitude() < kTiny * kTiny; }

}  // namespace

void AxisDragger::Start() {
    Init();
    // After the range is taken from the start place: a waiting state then moves the object.
    PersistenceManager::Register(this, PersistenceManager::PathIdentifier("AxisDragger", *gameObject()));
}

std::string AxisDragger::Serialize() {
    return XmlManipulator::SerializeObject(AxisDraggerSS{transform()->position()});
}

bool AxisDragger::Restore(const std::string& serial) {
    auto state = XmlManipulator::DeserializeObject<AxisDraggerSS>(serial);
    // Text that gives no record is refused before the object or a glide is touched.
    if (!state) return false;
    OnPointer();  // a glide under way would take the object elsewhere
    transform()->SetPosition(state->position);
    ClampPosition();
    return true;
}

void AxisDragger::Init() {
    // A message can arrive before Start. Without this guard Start would then take the range again,
    // from a place the object was already dragged to.
    if (initialized_) return;
    initialized_ = true;
    if (!GetComponent<DragByCollider>()) gameObject()->AddComponent<DragByCollider>();
    if (!cam) cam = eng::Camera::main();
    if (min == max) {
        min = -std::numeric_limits<float>::infinity();
        max = std::numeric_limits<float>::infinity();
    }
    eng::Transform* t = transform();
    eng::Vector3 p = t->position();
    axis_ = targetAxis.normalized();
    // Subtracting the position leaves rotation and scale, so the axis need not have length 1: with
    // scale 2, a range of 0 to 3 spans 6 world units.
    if (localPosition) axis_ = t->TransformPoint(axis_) - p;
    if (IsZero(axis_)) axis_ = eng::Vector3::zero;
    // An unlimited range has no end points: they stay at the start so no position is infinite.
    limited_ = std::isfinite(min) && std::isfinite(max);
    minPos = limited_ ? p + axis_ * min : p;
    maxPos = limited_ ? p + axis_ * max : p;
    limitMag = eng::Vector3::Distance(minPos, maxPos);
    SetPlane();
}

void AxisDragger::SetPlane() {
    eng::Camera* c = cam.get();
    hasPlane_ = false;
    if (!c) return;
    eng::Vector3 cp = c->transform()->position();
    // Stored before the early returns, so a camera on the axis line is not tried again until it
    // moves.
    lastCamPos = cp;
    if (axis_ == eng::Vector3::zero) return;
    eng::Vector3 n = PlaneNormal(cp);
    if (IsZero(n)) return;  // the camera on the axis line: no plane faces it
    plane = eng::Plane(n.normalized(), PlanePoint(cp));
    hasPlane_ = true;
}

void AxisDragger::FollowCamera() {
    // Comparing positions is enough: the normal and the plane's point are worked out from where
    // the camera stands, not from where it looks.
    if (eng::Camera* c = cam.get(); c && c->transform()->position() != lastCamPos) SetPlane();
}

void AxisDragger::Update() {
    if (initialized_) FollowCamera();
}

std::optional<eng::Vector3> AxisDragger::ClickOnPlane(eng::Vector2 screen) const {
    eng::Camera* c = cam.get();
    if (!c || !hasPlane_) return std::nullopt;
    eng::Ray ray = c->ScreenPointToRay(eng::Vector3{screen.x, screen.y, 0});
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return std::nullopt;
    return ray.GetPoint(enter);
}

void AxisDragger::WasClicked(eng::Vector2 pos) {
    Init();
    OnPointer();
    FollowCamera();
    std::optional<eng::Vector3> hit = ClickOnPlane(PointerScreen(pos));
    hasPivot_ = hit.has_value();
    pivot = hit ? *hit - transform()->position() : eng::Vector3::zero;
}

void AxisDragger::WasDraggedAbs(DragByCollider::PosDelta posDelta) {
    Init();
    OnPointer();
    FollowCamera();
    std::optional<eng::Vector3> hit = ClickOnPlane(PointerScreen(posDelta.pos));
    if (!hit || axis_ == eng::Vector3::zero) return;
    eng::Transform* t = transform();
    eng::Vector3 p = t->position();
    if (!hasPivot_) {  // the press missed the plane: grab here instead of jumping
        pivot = *hit - p;
        hasPivot_ = true;
        return;
    }
    // With the axis along x, a press that hits at 5 on an object at 3 stores 2, and a later hit at
    // 9 moves the object to 7.
    t->SetPosition(Math3d::ProjectQintoAB(*hit - pivot, p, p + axis_));
    ClampPosition();
}

void AxisDragger::ClampPosition() {
    if (!limited_) return;
    eng::Transform* t = transform();
    eng::Vector3 p = t->position();
    float dMax = eng::Vector3::Distance(p, maxPos);
    float dMin = eng::Vector3::Distance(p, minPos);
    // Between the ends both distances are shorter than the range. With ends at 0 and 10, an object
    // at 12 has dMin 12 and dMax 2, so it goes to maxPos. A zero axis with limits makes both ends
    // the start place, and the object is put back there.
    if (dMax < limitMag && dMin < limitMag) return;
    t->SetPosition(dMax > dMin ? minPos : maxPos);
}

std::string AxisDragger::DebugState() const {
    eng::Vector3 p = transform()->position();
    return "at (" + eng::FixedList({p.x, p.y, p.z}, 2) + ")" + (limited_ ? "" : " unlimited");
}

}  // namespace tomo
