/*
 * Polls the mouse or first touch once a frame and turns it into a press, drag and release sequence
 * of messages. Update() fixes one pointer position, then runs Press(), Track() and Release() in
 * that order, so a press is tracked in its own frame and the last movement goes out before the
 * release. IsHit() decides whether the pointer counts; in scene-wide mode it shares the last
 * accepted hit among components, so that one behind another does not answer too. The receivers at
 * the end relay these messages or switch objects on and off.
 */
#include "camera/input/DragByCollider.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "shell/AnnotationState.h"
#include "shell/interface/CanvasManager.h"

namespace tomo {

TOMO_REGISTER(DragByCollider::PosDelta, void, fields(pos, delta))
TOMO_REGISTER(DragByCollider, eng::Behaviour,
              fields(targetCamera, collider, messageTargets, propagateMessageUpwards, targetLayer, minToDrag,
                     globalRayCasting, ignoreWhileOnAnnotation, ignoreWhileUnderGUI, lockCamera),
              methods(IsHit))
TOMO_REGISTER(DragByColliderForceUpdate, eng::Behaviour,
              fields(updateMessage, objetos, wasClicked, wasDragged, holding, mouseUp, singleClick, dragEnd, alongPlane),
              methods(WasClicked, WasDragged, Holding, MouseUp, SingleClick, DragEnd, WasDraggedAlongPlane,
                      ForceTheUpdate))
TOMO_REGISTER(ActivateWhileDragging, eng::Behaviour, fields(toActivate, toDeactivate),
              methods(WasDragged, DragEnd, SetActive))
TOMO_REGISTER(DeactivateWhenClicked, eng::Behaviour, fields(objectList, enableOnEnable), methods(WasClicked))

namespace {

constexpr float kSceneRayLength = 100000;
constexpr float kColliderRayLength = 10000000;

// Shared by every component of the engine: the last accepted hit, and the components that may
// lock the camera.
struct Shared {
    float timeLastHit = -1;
    float distLastHit = -1;
    eng::Ref<eng::SceneObject> objectLastHit;
    std::vector<eng::Ref<DragByCollider>> lockers;
};

Shared& S() { return eng::Subsystem<Shared>(); }

bool PressedThisFrame() {
    if (eng::Input::GetMouseButtonDown(0)) return true;
    return eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began;
}

bool Released() { return !eng::Input::GetMouseButton(0) && eng::Input::touchCount() == 0; }

}  // namespace

float DragByCollider::timeLastHit() { return S().timeLastHit; }
float DragByCollider::distLastHit() { return S().distLastHit; }

void DragByCollider::Start() {
    if (!targetCamera) targetCamera = eng::Camera::main();
    if (!collider) collider = GetComponent<eng::Collider>();
}

void DragByCollider::Awake() { S().lockers.emplace_back(this); }

bool DragByCollider::IsLockingCamera() {
    auto& lockers = S().lockers;
    // Awake() adds components and nothing takes them out when they are destroyed, so dead handles
    // are dropped here before the rest are dereferenced.
    std::erase_if(lockers, [](const eng::Ref<DragByCollider>& r) { return !r; });
    return std::any_of(lockers.begin(), lockers.end(), [](const eng::Ref<DragByCollider>& r) {
        return r->lockCamera && r->clicking_ && r->isActiveAndEnabled();
    });
}

int DragByCollider::Mask() const {
    int mask = targetLayer;
    if (mask == nullLayer) mask = targetCamera ? targetCamera->cullingMask : eng::Physics::DefaultRaycastLayers;
    // The ignore-raycast layer is taken out last, so even an explicit targetLayer cannot bring it
    // back.
    return mask & ~eng::Physics::IgnoreRaycastLayer;
}

bool DragByCollider::IsHit(eng::Vector3 position) {
    eng::Camera* cam = targetCamera.get();
    eng::Collider* watched = collider.get();
    if (!cam || !watched) return false;
    eng::Ray ray = cam->ScreenPointToRay(eng::Vector3{position.x, position.y, 0});
    eng::RaycastHit hit;
    // This mode tests the watched collider alone, so objects in front do not block it, and it
    // neither reads nor writes the shared last hit.
    if (!globalRayCasting) return watched->Raycast(ray, hit, kColliderRayLength);
    if (!eng::Physics::Raycast(ray, hit, kSceneRayLength, Mask())) return false;
    if (hit.gameObject() != watched->gameObject()) return false;
    // A farther hit shortly after a nearer one on another object was accepted belongs to the
    // object behind; the same object's own later hits (its release) always pass.
    Shared& s = S();
    float now = eng::Time::time();
    bool other = s.objectLastHit.get() != watched->gameObject();
    // With epsilon 0.1, after another object is hit at time 2.00 and distance 5, a hit here at
    // 2.05 and distance 8 is refused, while one at distance 3 or at time 2.20 is accepted.
    if (other && now <= s.timeLastHit + epsilon && s.distLastHit < hit.distance) return false;
    s.timeLastHit = now;
    s.distLastHit = hit.distance;
    s.objectLastHit = watched->gameObject();
    return true;
}

void DragByCollider::Deliver(eng::SceneObject* target, eng::Name message, const eng::Value& parameter) {
    if (propagateMessageUpwards)
        target->SendMessageUpwards(message, parameter, false);
    else
        target->SendMessage(message, parameter, false);
}

void DragByCollider::SendMyMessage(eng::Name message) { SendMyMessage(message, eng::Value{}); }

void DragByCollider::SendMyMessage(eng::Name message, const eng::Value& parameter) {
    std::vector<eng::Ref<eng::SceneObject>> targets = messageTargets;  // receivers may edit the list
    for (auto& t : targets)
        if (eng::SceneObject* o = t.get()) Deliver(o, message, parameter);
    // The component's own object is served after the targets; if it is also listed as a target, it
    // gets the message twice.
    if (gameObject()) Deliver(gameObject(), message, parameter);
}

bool DragByCollider::Skipped() const {
    return (ignoreWhileOnAnnotation && annotation_state::editing()) ||
           (ignoreWhileUnderGUI && CanvasManager::IsMouseOverGUI());
}

// The first touch while there are touches. A touch press released this frame keeps the point
// where the finger was last seen, so the release is judged there and not at the idle mouse.
eng::Vector2 DragByCollider::PointerPosition() {
    if (eng::Input::touchCount() > 0) {
        touchPress_ = true;
        lastTouch_ = eng::Input::GetTouch(0).position;
        return lastTouch_;
    }
    // wasDown_ stays set until Release() clears it, so this branch still applies in the frame in
    // which the finger has already gone.
    if (touchPress_ && wasDown_) return lastTouch_;
    touchPress_ = false;
    eng::Vector3 m = eng::Input::mousePosition();
    return {m.x, m.y};
}

void DragByCollider::Update() {
    // A skipped frame changes no state. A press that begins in one is missed, because it is seen
    // only in its first frame, but a release can still be noticed later, as Released() tests that
    // nothing is held.
    if (Skipped()) return;
    eng::Vector2 pos = PointerPosition();
    if (PressedThisFrame()) Press(pos);
    if (clicking_) Track(pos);
    if (Released() && wasDown_) Release(pos);
}

// The hit tests use the pointer position of this frame (the first touch's on touch screens).
void DragByCollider::Press(eng::Vector2 pos) {
    // Set even when the press misses the collider, so that Release() runs for it and can send
    // MouseUp if the pointer ends up on the collider.
    wasDown_ = true;
    if (!IsHit(eng::Vector3{pos.x, pos.y, 0})) return;
    clicking_ = true;
    firstPos_ = lastPos_ = pos;
    SendMyMessage("WasClicked", pos);
}

void DragByCollider::Track(eng::Vector2 pos) {
    eng::Vector2 delta = pos - lastPos_;
    lastPos_ = pos;
    // Once started, the drag lasts until the release, even if the pointer returns. With minToDrag
    // 15, a move of 9 right and 12 up has length 15 and starts it; movement from earlier frames is
    // not sent afterwards.
    if (!beingDragged_ && (pos - firstPos_).magnitude() >= minToDrag) beingDragged_ = true;
    // With minToDrag 0 the drag messages go out in every tracked frame, even without movement;
    // otherwise only in frames where the pointer moved.
    if (beingDragged_ && (delta != eng::Vector2::zero || minToDrag == 0)) {
        SendMyMessage("WasDraggedAbs", eng::RecordToValue(PosDelta{pos, delta}));
        SendMyMessage("WasDragged", delta);
    }
    SendMyMessage("Holding");
}

void DragByCollider::Release(eng::Vector2 pos) {
    if (IsHit(eng::Vector3{pos.x, pos.y, 0})) SendMyMessage("MouseUp", pos);
    if (clicking_) {
        if (beingDragged_)
            SendMyMessage("DragEnd", lastPos_);
        else
            SendMyMessage("SingleClick", pos);
        // Cleared after the message, so a receiver of DragEnd still sees beingDragged() as true.
        clicking_ = beingDragged_ = false;
    }
    wasDown_ = false;
    touchPress_ = false;
}

std::string DragByCollider::DebugState() const {
    std::ostringstream s;
    s << "clicking=" << clicking_ << " dragged=" << beingDragged_ << " down=" << wasDown_;
    return s.str();
}

// ---------------------------------------------------------------------------------------------
// Receivers

void DragByColliderForceUpdate::ForceTheUpdate() {
    std::vector<eng::Ref<eng::SceneObject>> targets = objetos;
    for (auto& t : targets)
        if (eng::SceneObject* o = t.get()) o->SendMessage(eng::Name(updateMessage), {}, false);
}

void ActivateWhileDragging::SetActive(bool dragging) {
    for (auto& t : toActivate)
        if (eng::SceneObject* o = t.get()) o->SetActive(dragging);
    // An object in both lists follows toDeactivate, as this loop runs last.
    for (auto& t : toDeactivate)
        if (eng::SceneObject* o = t.get()) o->SetActive(!dragging);
}

void DeactivateWhenClicked::SetAll(bool active) {
    for (auto& t : objectList)
        if (eng::SceneObject* o = t.get()) o->SetActive(active);
}

void DeactivateWhenClicked::WasClicked() { SetAll(false); }

void DeactivateWhenClicked::OnEnable() {
    if (enableOnEnable) SetAll(true);
}

}  // namespace tomo
