/*
 * Moves the orbit centre and the camera by one shared shift, so the camera keeps its offset from
 * the centre while panning. A drag passes through MoveCentre, which checks that this object is the
 * selected one, then MoveBy, which lets CheckBounds trim the target first. Start records the
 * centre's local position, and the plain Restore goes back to it on enabling and, if so
 * configured, on selecting and unselecting. The saved state holds that local position and the
 * current world position, and both are checked before either is applied.
 */
#include "camera/rig/MCAMoveCentre.h"

#include <utility>

#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "camera/core/MCam.h"
#include "camera/core/SavedPlace.h"
#include "camera/rig/MCSelfInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/AnnotationState.h"

namespace tomo {

TOMO_REGISTER(MCAMoveCentreSS, void, fields(originalCentre, currentCentre))
TOMO_REGISTER(MCAMoveCentre, MCTargetBehaviour,
              fields(limitBox, targetCentre, scale, targetButton, timeout, resetOnSelect),
              methods(MoveTo, SnapTo, RestoreIfNeeded, MoveCentre))

namespace {
constexpr float kSame = 0.001f;
constexpr float kTooClose = 0.0001f;
constexpr float kSlide = 1.001f;
constexpr float kPullBack = 0.99f;
}  // namespace

void MCAMoveCentre::Start() {
    if (initialized) return;
    mcam = MCam::GetInstance();
    if (MCam* cam = mcam.get()) mcamt = cam->camTransform();
    if (eng::Transform* c = targetCentre.get()) originalCentre = c->localPosition();
    ScreenInput::Drag(this, [this] { MoveCentre(); }, nullptr, targetButton);
    poref = PObjectReference::GetIdU(gameObject());
    initialized = true;
    if (PObjectReference* ref = poref.get()) PersistenceManager::Register(this, ref->IdU);
}

void MCAMoveCentre::OnEnable() {
    startTime = eng::Time::time();
    Restore();
}

void MCAMoveCentre::Selected(MCam*) {
    startTime = eng::Time::time();
    if (resetOnSelect) Restore();
}

void MCAMoveCentre::Unselected(MCam*) {
    if (resetOnSelect) Restore();
}

void MCAMoveCentre::Restore() {
    eng::Transform* c = targetCentre.get();
    // mcamt is first set in Start, along with the original position, so the call from an earlier
    // OnEnable changes nothing.
    if (mcamt && c) c->SetLocalPosition(originalCentre);
}

void MCAMoveCentre::RestoreIfNeeded() {
    eng::Transform* c = targetCentre.get();
    if (c && c->localPosition() != originalCentre) Restore();
}

void MCAMoveCentre::MoveCentre() {
    MCam* cam = mcam.get();
    if (!gameObject()->activeInHierarchy() || !cam || cam->targetObject.get() != gameObject() ||
        annotation_state::editing() || !enabled())
        return;
    // Ignores drags until the timeout and one frame more have passed since enabling or selection,
    // so even a timeout of 0 skips the frame of the selection itself.
    if (eng::Time::time() - startTime < timeout + eng::Time::deltaTime()) return;
    // The negative scaleMult moves the camera against the drag, so the scene appears to follow the
    // pointer: a delta of 50 at scale 1 becomes -0.5.
    eng::Vector2 d = ScreenInput::deltaPos() * (scale * scaleMult);
    MoveBy(MCSelfInput::CameraToWorld(*cam, {d.x, d.y, 0}));
}

void MCAMoveCentre::MoveBy(eng::Vector3 delta) {
    eng::Transform* c = targetCentre.get();
    eng::Transform* camT = mcamt.get();
    if (!initialized || !c || !camT) return;
    eng::Vector3 allowed = CheckBounds(c->position() + delta);
    // The camera has to move first: the shift is measured from the centre's old position and would
    // be zero once the centre had been set.
    camT->SetPosition(camT->position() + (allowed - c->position()));
    c->SetPosition(allowed);
}

void MCAMoveCentre::MoveTo(eng::Vector3 point) {
    if (eng::Transform* c = targetCentre.get()) MoveBy(point - c->position());
}

// Unlike MoveTo, this sets the centre without the bounds check and leaves the camera where it is.
void MCAMoveCentre::SnapTo(eng::Vector3 point) {
    if (eng::Transform* c = targetCentre.get()) c->SetPosition(point);
}

// Casts from the proposed point back towards the current centre; a hit means that a face of the
// box lies between them. The point is then slid along that face and tested again, up to
// maxIterations times, which lets a drag glide along a wall instead of stopping there.
eng::Vector3 MCAMoveCentre::CheckBounds(eng::Vector3 p) const {
    eng::Collider* box = limitBox.get();
    eng::Transform* centre = targetCentre.get();
    if (!box || !centre) return p;
    eng::Vector3 c = centre->position();
    for (int i = 0; i < maxIterations; ++i) {
        eng::Vector3 v = c - p;
        float length = v.magnitude();
        // Points this close to the centre give no usable ray direction, so the centre stays put.
        if (length < kSame) return c;
        eng::RaycastHit hit;
        if (!box->Raycast(eng::Ray(p, v), hit, length)) break;
        if (hit.distance > eng::Vector3::Distance(p, c) || hit.distance < kTooClose) return c;
        eng::Vector3 u = p - hit.point;
        // Removes the part of the overshoot along the normal, plus a little: a point 2 units
        // outside a face ends 0.002 behind it, so the next cast does not start on the surface.
        p = p - hit.normal * (kSlide * eng::Vector3::Dot(u, hit.normal));
    }
    eng::Bounds bounds = box->bounds();
    if (bounds.Contains(p)) return p;
    // The last resort for a point still outside the bounds, pulled 1% towards the centre to keep
    // it off the edge: with the centre at 0 and the closest point at 5, the result is 4.95.
    return c + (bounds.ClosestPoint(p) - c) * kPullBack;
}

std::string MCAMoveCentre::Serialize() {
    MCAMoveCentreSS state;
    state.originalCentre = originalCentre;
    if (eng::Transform* c = targetCentre.get()) state.currentCentre = c->position();
    return XmlManipulator::SerializeObject(state);
}

bool MCAMoveCentre::Restore(const std::string& serial) {
    std::string error;
    auto state = XmlManipulator::DeserializeObject<MCAMoveCentreSS>(serial, &error);
    if (!state) {
        eng::Log::Warning("MCAMoveCentre " + name() + ": saved centre not read: " + error);
        return false;
    }
    // A centre there would hold the camera's orbit and distance out of reach of their limits.
    const std::pair<const char*, eng::Vector3> places[] = {{"originalCentre", state->originalCentre},
                                                           {"currentCentre", state->currentCentre}};
    // Both places are tested before anything is assigned, so a refused state leaves the current
    // centre unchanged.
    for (const auto& [field, place] : places) {
        if (WithinReach(place)) continue;
        eng::Log::Warning("MCAMoveCentre " + name() + ": saved centre refused: its place " + field +
                          " is beyond the camera's reach");
        return false;
    }
    originalCentre = state->originalCentre;
    SnapTo(state->currentCentre);
    return true;
}

}  // namespace tomo
