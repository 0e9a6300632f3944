/*
 * These components derive a position or scale from other transforms. PositionCopyBehaviour and
 * SoftInfluenceBehaviour act when called by message, the others each frame. SoftInfluenceBehaviour
 * and SizeByDistance record a baseline in Start and compute from it afterwards, so `started_`
 * holds them back if there was nothing to measure then.
 */
#include "objects/spatial/Followers.h"

#include <array>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/references/ReferenceManager.h"

namespace tomo {

TOMO_REGISTER(PositionCopyBehaviour, eng::Behaviour,
              fields(copyRotation, localPosition, orientation, targetTrans, trans, target, cameraReference),
              methods(WasDragged, DoUpdate))
TOMO_REGISTER(SoftInfluenceBehaviour, eng::Behaviour, fields(influenceAxis, mirrored, influenceFactor, influence),
              methods(WasDragged))
TOMO_REGISTER(StayInMiddle, eng::Behaviour, fields(t1, t2))
TOMO_REGISTER(Exp_MiddleFollow, eng::Behaviour, fields(transformA, transformB))
TOMO_REGISTER(StreachBetween, eng::Behaviour, fields(startPoint, endPoint, prop, up))
TOMO_REGISTER(SizeByDistance, eng::Behaviour, fields(active, influenceFactor, objectToResize, toCompare))

namespace {

using Mask = std::array<bool, 3>;  // which of x, y, z are taken

// Indexed by PositionCopyBehaviour::axisType.
constexpr std::array<Mask, 8> kCopyAxes = {{
    {true, true, true}, {true, false, false}, {false, true, false}, {false, false, true},
    {true, true, false}, {false, true, true}, {true, false, true}, {false, false, false},
}};

// Indexed by SoftInfluenceBehaviour::Axis.
constexpr std::array<Mask, 7> kInfluenceAxes = {{
    {true, true, true}, {true, true, false}, {true, false, true}, {false, true, true},
    {true, false, false}, {false, true, false}, {false, false, true},
}};

// Builds the result axis by axis, so an axis outside the mask passes through with its own value.
eng::Vector3 Take(eng::Vector3 own, eng::Vector3 from, const Mask& mask) {
    return {mask[0] ? from.x : own.x, mask[1] ? from.y : own.y, mask[2] ? from.z : own.z};
}

}  // namespace

void PositionCopyBehaviour::Start() {
    if (!cameraReference.empty()) target = ReferenceManager::GetReference("MainCamera");
    if (eng::SceneObject* t = target.get()) {
        targetTrans = t->transform();
        trans = transform();
    }
}

void PositionCopyBehaviour::WasDragged() { DoUpdate(); }

void PositionCopyBehaviour::DoUpdate() {
    // Reads `target` on each call instead of the transform stored in Start, so a target assigned
    // later works too.
    const eng::SceneObject* t = target.get();
    if (!t) return;
    const eng::Transform* from = t->transform();
    eng::Transform* self = transform();
    // The enum value serves as a row number, so the order and count of the rows must follow the
    // enum; the last row copies no axis.
    const Mask& mask = kCopyAxes[static_cast<size_t>(orientation)];
    if (localPosition) {
        self->SetLocalPosition(Take(self->localPosition(), from->localPosition(), mask));
        // Rotation is copied whole; the mask limits the position alone.
        if (copyRotation) self->SetLocalRotation(from->localRotation());
    } else {
        self->SetPosition(Take(self->position(), from->position(), mask));
        if (copyRotation) self->SetRotation(from->rotation());
    }
}

void SoftInfluenceBehaviour::Start() {
    const eng::Transform* that = influence.get();
    // Without the influence at start there is no baseline, and later drags are ignored even if one
    // is assigned.
    if (!that) return;
    thisStartPos = transform()->position();
    thatStartPos = that->position();
    started_ = true;
}

void SoftInfluenceBehaviour::WasDragged() {
    const eng::Transform* that = influence.get();
    if (!that || !started_) return;
    // Measured from the start, so repeated drags do not add up: with factor 0.5 a move of 4 gives
    // 2, or -2 when mirrored.
    eng::Vector3 offset = (that->position() - thatStartPos) * influenceFactor;
    if (mirrored) offset = -offset;
    eng::Transform* self = transform();
    // Axes outside the mask keep their present position, not the starting one.
    self->SetPosition(Take(self->position(), thisStartPos + offset, kInfluenceAxes[static_cast<size_t>(influenceAxis)]));
}

void StayInMiddle::Update() {
    const eng::Transform* a = t1.get();
    const eng::Transform* b = t2.get();
    if (a && b) transform()->SetPosition((a->position() + b->position()) * 0.5f);
}

void Exp_MiddleFollow::Update() {
    const eng::Transform* a = transformA.get();
    const eng::Transform* b = transformB.get();
    if (a && b) transform()->SetPosition(eng::Vector3::Lerp(a->position(), b->position(), 0.5f));
}

void StreachBetween::Start() {
    if (!startPoint || !endPoint) eng::Destroy(this);
}

void StreachBetween::Update() {
    const eng::Transform* from = startPoint.get();
    const eng::Transform* to = endPoint.get();
    if (!from || !to) return;
    const eng::Vector3 d = to->position() - from->position();
    eng::Transform* self = transform();
    self->SetPosition(from->position() + d / 2.0f);
    // Depth is left out of the size but not of the position: d = {3, 4, 12} gives a length of 5,
    // and with prop 2 a uniform scale of 10.
    const float planeLength = eng::Vector3{d.x, d.y, 0.0f}.magnitude();
    self->SetLocalScale(eng::Vector3::one * (planeLength * prop));
    // Has to follow SetPosition, since the direction depends on where the object stands.
    self->LookAt(*to, up);
}

void SizeByDistance::Start() {
    const eng::Transform* resized = objectToResize.get();
    const eng::Transform* other = toCompare.get();
    if (!resized || !other) return;
    startingDistance = eng::Vector3::Distance(resized->position(), other->position());
    startingSize = resized->localScale();
    started_ = true;
}

void SizeByDistance::LateUpdate() {
    eng::Transform* resized = objectToResize.get();
    const eng::Transform* other = toCompare.get();
    if (!resized || !other || !started_) return;
    // Kept up to date even while `active` is off and the scale is left alone.
    distance = eng::Vector3::Distance(resized->position(), other->position());
    // With a positive factor, coming closer enlarges: from 10 down to 6 with factor 0.25 gives 4 *
    // 0.25 + 1 = 2 times the starting size, and an unchanged distance gives 1.
    if (active) resized->SetLocalScale(startingSize * ((startingDistance - distance) * influenceFactor + 1));
}

}  // namespace tomo
