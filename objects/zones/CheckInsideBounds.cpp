/*
 * Resolves the target once at start, then turns each frame's zone test into a call of one of two
 * hooks. The hooks run on every update, not just on entering or leaving, so a listed object that
 * was switched elsewhere is set again on the next one.
 */
#include "objects/zones/CheckInsideBounds.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(CheckInsideBounds, eng::Behaviour, fields(bounds, target))
TOMO_REGISTER(ActivateInsideBounds, CheckInsideBounds, fields(reverse, toActivate, toDeactivate))

void CheckInsideBounds::Start() {
    if (!target) target = transform();
}

bool CheckInsideBounds::TargetInside() const {
    const eng::Transform* t = target.get();
    if (!t) return false;
    const eng::Vector3 p = t->position();
    for (const auto& ref : bounds)
        if (const eng::Collider* c = ref.get(); c && c->bounds().Contains(p)) return true;
    return false;
}

void CheckInsideBounds::Update() {
    if (TargetInside())
        InsideBounds();
    else
        OutsideBounds();
}

// An object in both lists ends as toDeactivate says, because that list is applied second: inside,
// it is off.
void ActivateInsideBounds::Apply(bool inside) {
    for (const auto& ref : toActivate)
        if (eng::SceneObject* o = ref.get()) o->SetActive(inside);
    for (const auto& ref : toDeactivate)
        if (eng::SceneObject* o = ref.get()) o->SetActive(!inside);
}

}  // namespace tomo
