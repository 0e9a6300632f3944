#include "kits/science/history/KeepTransformsApart.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(TransformAnchor, void, fields(anchor, target))
TOMO_REGISTER(KeepTransformsApart, eng::Behaviour, fields(targets, toAutoAdd, minDist, maxDist, pow, pushSizeX, pushSizeY))

void KeepTransformsApart::Start() {
    for (const auto& t : toAutoAdd) Add(t.get());
}

eng::Transform* KeepTransformsApart::GetChild(eng::Transform* t) {
    return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

void KeepTransformsApart::Add(eng::Transform* t) {
    eng::Transform* child = GetChild(t);
    if (!child) return;
    for (const auto& a : targets)
        if (a.anchor.get() == t) return;
    targets.push_back({eng::Ref(t), eng::Ref(child)});
}

eng::Vector3 KeepTransformsApart::Influence(const TransformAnchor& a, const TransformAnchor& b) const {
    const eng::Transform* ta = a.target.get();
    const eng::Transform* tb = b.target.get();
    if (!ta || !tb || !ta->gameObject()->activeInHierarchy() || !tb->gameObject()->activeInHierarchy())
        return eng::Vector3::zero;
    const float sa = ta->lossyScale().magnitude(), sb = tb->lossyScale().magnitude();
    if (sa == 0 || sb == 0 || maxDist <= 0) return eng::Vector3::zero;
    const eng::Vector3 v = b.anchor->position() - a.anchor->position();
    const float d = v.magnitude() / (sa * sb);
    if (d >= maxDist) return eng::Vector3::zero;
    return v.normalized() * std::pow(1 - std::max(d, minDist) / maxDist, pow);
}

void KeepTransformsApart::Push() {
    for (const TransformAnchor& a : targets) {
        eng::Transform* target = a.target.get();
        if (!target || !a.anchor) continue;
        eng::Vector3 sum{-0.03f, 0.03f, 0};
        for (const TransformAnchor& b : targets)
            if (&b != &a && b.anchor) sum += Influence(a, b);
        const eng::Vector3 u = sum.normalized();
        target->SetLocalPosition({-u.x * pushSizeX, -u.y * pushSizeY, 0});
    }
}

}  // namespace tomo
