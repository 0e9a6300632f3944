/*
 * Blends the object's position, Euler angles and local scale between the two keys of the current
 * mark. With fixPoints, Started swaps each key for a marker copy. Start runs Begin first, so a
 * mark applied at the start is still read from the original keys.
 */
#include "objects/tracks/placement/TransformControl.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(TransformMark, TweenMark, fields(startTransform, endTransform))
TOMO_REGISTER(TransformControl, Tween, fields(marks, position, rotation, scale, fixPoints))

namespace {
eng::Vector3 Lerp(eng::Vector3 a, eng::Vector3 b, float d) { return a + (b - a) * d; }
}  // namespace

// The marker is created under the key's own parent, which lets the local scale be copied as it is.
eng::Transform* TransformControl::FixedCopy(const eng::Transform& key, const char* suffix) const {
    eng::SceneObject* marker =
        eng::SceneObject::Create("TransformControlMarker_" + name() + suffix, key.gameObject()->parent());
    if (!marker) return nullptr;
    eng::Transform* t = marker->transform();
    t->SetPosition(key.position());
    t->SetEulerAngles(key.eulerAngles());
    t->SetLocalScale(key.localScale());
    return t;
}

void TransformControl::Started() {
    if (!fixPoints) return;
    for (TransformMark& m : marks) {
        if (const eng::Transform* key = m.startTransform.get())
            if (eng::Transform* copy = FixedCopy(*key, "_1")) m.startTransform = copy;
        if (const eng::Transform* key = m.endTransform.get())
            if (eng::Transform* copy = FixedCopy(*key, "_2")) m.endTransform = copy;
    }
}

void TransformControl::Calculate() {
    const TransformMark* m = mark();
    if (!m) return;
    const eng::Transform* from = m->startTransform.get();
    const eng::Transform* to = m->endTransform.get();
    if (!from || !to) return;
    float d = DeviationOf(*m);
    eng::Transform* self = transform();
    if (position) self->SetPosition(Lerp(from->position(), to->position(), d));
    // Angles blend component by component, not along the shorter arc: from 350 to 10 at d = 0.5
    // gives 180.
    if (rotation) self->SetEulerAngles(Lerp(from->eulerAngles(), to->eulerAngles(), d));
    if (scale) self->SetLocalScale(Lerp(from->localScale(), to->localScale(), d));
}

}  // namespace tomo
