/*
 * Each Follower entry point ends in Seguir, which checks the references, the activation link and
 * the pause before it moves anything. ReflectPosition carries the first position of each pair
 * through the axis frame onto the second, then runs its sub-reflectors, so these see positions it
 * has just written. References are resolved at each use, and a null one is skipped.
 */
#include "kits/math/plotter/follow/Follower.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(Follower, eng::Behaviour,
              fields(target, targetSelf, speed, instant, linkActivation, rotation, restrictToAxis),
              methods(Lock, Atualizar, DoUpdate))
TOMO_REGISTER(ActiveObjectLink, eng::Behaviour, fields(objects))
TOMO_REGISTER(ReflectPosition::TransformPair, void, fields(t1, t2))
TOMO_REGISTER(ReflectPosition, eng::Behaviour,
              fields(axis, targets, reflectX, reflectY, reflectZ, SubReflector, whileEditing), methods(CalcAll))

void Follower::Start() {
    // A target has to be set before Start runs, as the component removes itself without one.
    if (!target.get()) eng::Destroy(this);
}

void Follower::OnEnable() {
    if (!targetSelf.get()) targetSelf = eng::Ref<eng::Transform>(transform());
    if (target.get() && instant) Seguir(false);
}

void Follower::Seguir(bool quadro) {
    eng::Transform* alvo = target.get();
    eng::Transform* eu = targetSelf.get();
    if (!alvo || !eu) return;
    if (linkActivation && gameObject()->activeSelf() != alvo->gameObject()->activeSelf())
        gameObject()->SetActive(alvo->gameObject()->activeSelf());
    // Tested after the activation link, so the active state is still mirrored during a pause.
    if (lockdown > 0) {
        // Counted down once per frame, not again at each extra step of the same frame.
        if (quadro) lockdown -= eng::Time::deltaTime();
        return;
    }
    // Read before the move: when the target hangs below the follower, SetPosition on the follower
    // shifts it too, and T is what puts it back.
    const eng::Vector3 T = alvo->position();
    eng::Quaternion R = alvo->rotation();
    if (eu->position() == T) return;
    eng::Vector3 p = eu->position();
    switch (restrictToAxis) {
        case restrictAxis::none: p = T; break;
        case restrictAxis::x: p.x = T.x; break;
        case restrictAxis::y: p.y = T.y; break;
        case restrictAxis::z: p.z = T.z; break;
    }
    if (!instant) {
        // At speed 0.8 a frame of 0.02 s closes 0.016 of the remaining gap. The upper bound keeps
        // a long frame from overshooting the target.
        const float k = std::clamp(speed * eng::Time::deltaTime(), 0.0f, 1.0f);
        p = eng::Vector3::Lerp(eu->position(), p, k);
        R = eng::Quaternion::Slerp(eu->rotation(), R, k);
    }
    eu->SetPosition(p);
    if (rotation) eu->SetRotation(R);
    // Moving the follower must not drag a target that hangs below it.
    if (alvo->IsChildOf(eu)) alvo->SetPosition(T);
}

void ActiveObjectLink::SetAll(bool active) {
    for (const auto& ref : objects)
        if (eng::SceneObject* o = ref.get()) o->SetActive(active);
}

void ReflectPosition::Start() {
    if (!axis.get()) axis = eng::Ref<eng::Transform>(transform());
}

eng::Vector3 ReflectPosition::CalPos(eng::Vector3 pos) const {
    const eng::Transform* a = axis.get();
    if (!a) return pos;
    // Signs are flipped in the axis's local frame, so its placement sets the mirror: with an
    // unrotated, unscaled axis at x = 2, a point at x = 5 is local 3, becomes -3 and lands at x =
    // -1.
    eng::Vector3 l = a->InverseTransformPoint(pos);
    if (reflectX) l.x = -l.x;
    if (reflectY) l.y = -l.y;
    if (reflectZ) l.z = -l.z;
    return a->TransformPoint(l);
}

void ReflectPosition::CalcAll() {
    if (!axis.get() || calculando_) return;
    calculando_ = true;
    for (const TransformPair& par : targets) {
        eng::Transform* a = par.t1.get();
        eng::Transform* b = par.t2.get();
        if (a && b) b->SetPosition(CalPos(a->position()));
    }
    for (const auto& ref : SubReflector)
        if (ReflectPosition* sub = ref.get()) sub->CalcAll();
    calculando_ = false;
}

}  // namespace tomo
