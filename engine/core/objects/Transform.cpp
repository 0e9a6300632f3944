/*
 * Keeps a scene object's local position, rotation and scale, and derives world values on demand by
 * climbing the parents. No world value is cached here, so a read costs a walk up to the root.
 * World setters convert their input into the parent's space and end in the local setters, which
 * all pass through Changed(). Hierarchy calls are forwarded to the owning scene object.
 */
#include "engine/core/objects/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"

namespace eng {

Transform::Transform() { AddMark(ObjectMarkOf<Transform>::value); }

TOMO_DESCRIBE(Transform, Component) {
    b.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    b.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    b.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

namespace {
struct TransformChanges {
    uint64_t count = 0;
};
}  // namespace

// Reads 0 when no engine is current; changes made then raise only version_.
uint64_t Transform::changeCount() {
    Engine* e = Engine::Current();
    return e ? e->Subsystem<TransformChanges>().count : 0;
}

// The hook runs last, so an override already sees the new value and the raised counters. Setters
// don't compare, so storing an equal value counts as a change too.
void Transform::Changed() {
    ++version_;
    if (Engine* e = Engine::Current()) ++e->Subsystem<TransformChanges>().count;
    OnTransformChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing on every store keeps rounding errors from building up over repeated Rotate
    // calls.
    localRotation_ = q.normalized();
    Changed();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
}

// Null at the root, which the world getters and setters take to mean that local and world space
// are the same.
Transform* Transform::parent() const {
    SceneObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    // The parent's matrix stands on the left so that the local one applies first. With a parent at
    // x = 10 and scale 2, local x = 1 lands at 10 + 2 * 1 = 12.
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    // World rotation is parent * local, so the inverse goes on the left to solve for local.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

// Counts as two changes and runs the hook twice, the first time with the old rotation still in
// place.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales per axis and ignores rotation: parent (2, 1, 1) and child (3, 1, 1) give (6,
// 1, 1). Under a rotated child with uneven parent scale this only approximates the matrix.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    if (!p) return localScale_;
    return Vector3::Scale(p->lossyScale(), localScale_);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

void Transform::Translate(Vector3 delta, Space space) {
    // Only the direction is turned, not scaled, so the distance stays in world units.
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self) axis = TransformDirection(axis);
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot: a half turn about y takes (3, 0, 0) around (1, 0, 0) to
    // (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(size_t index) const {
    SceneObject* c = gameObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* c = gameObject()->FindChild(path);
    return c ? c->transform() : nullptr;
}

Transform* Transform::root() const {
    SceneObject* o = gameObject();
    while (o->parent()) o = o->parent();
    return o->transform();
}

int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
bool Transform::IsChildOf(const Transform* t) const {
    return t && gameObject()->IsChildOf(t->gameObject());
}

std::string Transform::DebugState() const {
    Vector3 p = localPosition_, e = localEulerAngles(), s = localScale_;
    return "pos (" + FixedList({p.x, p.y, p.z}, 2) + ") rot (" + FixedList({e.x, e.y, e.z}, 1) + ") scale (" +
           FixedList({s.x, s.y, s.z}, 2) + ")";
}

}  // namespace eng
