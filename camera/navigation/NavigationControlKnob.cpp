/*
 * Drives an on-screen joystick whose deflection turns or pans the camera. A selection updates the
 * two permissions; each frame FollowPermissions fits the mode to them, Show sets the visibility
 * and, while pressed, Deflect turns the pointer's offset from the base into a value for
 * RotateCamera or MoveCamera. The pointer handlers do not move the camera themselves, so a knob
 * held still goes on acting frame after frame. Start has to find the base and the controller
 * first, since the rest works through those references.
 */
#include "camera/navigation/NavigationControlKnob.h"

#include <cmath>
#include <sstream>

#include "camera/navigation/ScreenPointer.h"
#include "camera/rig/MCAMoveCentre.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(NavigationControlKnob, eng::Behaviour,
              fields(limit, buttonsParent, rotateBtnIcon, dragBtnIcon, activeIconColor, inactiveIconColor,
                     canvasGroup, moveScale, rotateScale, allowRotate, allowDrag, locked, invertX, invertY),
              methods(SetRotating, SetDragging, UpdateDragAndRotatePermission))

namespace {

// An orbit limit counts as open above this size (degrees).
constexpr float kOpenLimit = 0.001f;

bool OrbitOpen(const MCTGDefault& setup) {
    // One limit away from 0 is enough: -30, 0, 0, 0 counts as open, four zeros as closed.
    for (float limit : {setup.minX, setup.minY, setup.maxX, setup.maxY})
        if (std::abs(limit) > kOpenLimit) return true;
    return false;
}

void Tint(eng::Image* icon, eng::Color color) {
    if (icon) icon->color = color;
}

}  // namespace

void NavigationControlKnob::Start() {
    myTransform = eng::RectTransform::Of(this);
    holder = myTransform ? myTransform->parentRectTransform() : nullptr;
    if (allowRotate)
        SetRotating();
    else
        SetDragging();
    mcam = MCam::GetInstance();
    if (MCam* cam = mcam.get()) {
        cam->onSelect.AddListener(this, [this] { UpdateDragAndRotatePermission(); });
        // A joystick made after the selection follows the target it finds, not the defaults.
        if (cam->GetSelectedTargetObject()) UpdateDragAndRotatePermission();
    }
}

void NavigationControlKnob::SetRotating() {
    rotating = true;
    Tint(rotateBtnIcon.get(), activeIconColor);
    Tint(dragBtnIcon.get(), inactiveIconColor);
}

void NavigationControlKnob::SetDragging() {
    rotating = false;
    Tint(rotateBtnIcon.get(), inactiveIconColor);
    Tint(dragBtnIcon.get(), activeIconColor);
}

void NavigationControlKnob::UpdateDragAndRotatePermission() {
    // Cleared first, so that a missing controller, no target or a target without MCTGDefault
    // leaves both off, which hides the joystick.
    allowRotate = allowDrag = false;
    MCam* cam = mcam.get();
    eng::SceneObject* target = cam ? cam->GetSelectedTargetObject() : nullptr;
    const MCTGDefault* setup = target ? target->GetComponent<MCTGDefault>() : nullptr;
    if (!setup) return;
    allowRotate = OrbitOpen(*setup);
    allowDrag = target->GetComponent<MCAMoveCentre>() != nullptr;
}

bool NavigationControlKnob::shown() const {
    const MCam* cam = mcam.get();
    return !locked && !(cam && cam->isLocked()) && (allowDrag || allowRotate);
}

void NavigationControlKnob::Update() {
    // The mode is settled before visibility and input, so that Deflect does not act in a mode the
    // target no longer allows.
    FollowPermissions();
    Show(shown());
    if (!shown_) return;
    if (pressed) Deflect();
}

void NavigationControlKnob::FollowPermissions() {
    // The mode buttons appear only when there is a choice between two modes. With neither
    // permission the mode stays as it was.
    if (eng::SceneObject* buttons = buttonsParent.get()) buttons->SetActive(allowDrag && allowRotate);
    if (!allowDrag) {
        if (allowRotate && !rotating) SetRotating();
    } else if (!allowRotate && rotating) {
        SetDragging();
    }
}

void NavigationControlKnob::Show(bool show) {
    shown_ = show;
    eng::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // The object itself stays active, since its own Update has to run to show it again; only
    // drawing and input are switched off.
    group->alpha = show ? 1.0f : 0.0f;
    group->blocksRaycasts = show;
    group->interactable = show;
}

// The base's width is measured on the screen, so that the radius is in the pixels the pointer
// moves in, whatever the canvas's scale.
float NavigationControlKnob::TravelRadius() const {
    const eng::RectTransform* base = holder.get();
    if (!base) return 0;
    auto corners = base->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // The bottom edge times `limit`: 200 pixels and 0.5 give a radius of 100.
    return eng::Vector3::Distance(corners[0], corners[3]) * limit;
}

void NavigationControlKnob::Deflect() {
    eng::RectTransform* knob = myTransform.get();
    eng::RectTransform* base = holder.get();
    float r = TravelRadius();
    // A radius of 0 would mean a division by zero below; the negated test also rejects NaN.
    if (!knob || !base || !(r > 0)) return;
    eng::Vector3 centre = base->position();
    eng::Vector2 pointer = ScreenPointerPosition();
    eng::Vector3 toPointer{pointer.x - centre.x, pointer.y - centre.y, 0};
    // With r = 100, a pointer 300 right and 400 up is pulled back to (60, 80), a deflection of
    // (0.6, 0.8).
    eng::Vector3 offset = toPointer.magnitude() < r ? toPointer : toPointer.normalized() * r;
    knob->SetPosition({centre.x + offset.x, centre.y + offset.y, knob->position().z});
    // Inversion changes only the value sent on; the knob image is already placed and still follows
    // the pointer.
    float x = offset.x / r * (invertX ? -1.0f : 1.0f);
    float y = offset.y / r * (invertY ? -1.0f : 1.0f);
    deflection = {x, y};
    if (rotating)
        RotateCamera(x, y);
    else
        MoveCamera(x, y);
}

void NavigationControlKnob::RotateCamera(float x, float y) {
    if (MCam* cam = mcam.get()) cam->RotateBy(eng::Vector2{x, y} * rotateScale);
}

void NavigationControlKnob::MoveCamera(float x, float y) {
    MCam* cam = mcam.get();
    eng::SceneObject* target = cam ? cam->GetSelectedTargetObject() : nullptr;
    MCAMoveCentre* pan = target ? target->GetComponent<MCAMoveCentre>() : nullptr;
    if (!pan) return;
    const eng::Transform* t = cam->transform();
    float k = moveScale * 0.5f;
    // Subtracting the position leaves a displacement along the transform's own axes, which is what
    // a relative move needs.
    pan->MoveBy(t->TransformPoint({x * k, y * k, 0}) - t->position());
}

void NavigationControlKnob::OnPointerDown(eng::PointerEventData&) { pressed = true; }

void NavigationControlKnob::OnPointerUp(eng::PointerEventData&) {
    pressed = false;
    deflection = eng::Vector2::zero;
    if (eng::RectTransform* knob = myTransform.get()) knob->SetLocalPosition(eng::Vector3::zero);
}

std::string NavigationControlKnob::DebugState() const {
    std::ostringstream s;
    // Worked out anew here, so it can differ from shown_, which dates from the last Update.
    s << (shown() ? "shown" : "hidden") << " mode=" << (rotating ? "rotate" : "pan")
      << " allow=" << (allowRotate ? (allowDrag ? "rotate+pan" : "rotate") : (allowDrag ? "pan" : "none"))
      << (pressed ? " pressed" : "") << " deflection=" << deflection.ToString();
    return s.str();
}

}  // namespace tomo
