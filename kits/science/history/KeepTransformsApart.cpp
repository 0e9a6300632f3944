/*
 * Spreads the tiles of neighbouring anchors. Start and Add fill the list of anchor and target
 * pairs, and each frame Push first records all anchor positions and scales in seen_, then sums the
 * pull of the neighbours for each target and places it on the opposite side. Only the direction of
 * the sum counts, so a target's distance from its anchor is set by pushSizeX and pushSizeY and not
 * by how crowded it is.
 */
#include "kits/science/history/KeepTransformsApart.h"

#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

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
    // A second entry for the same anchor would count as a neighbour at the same place and have its
    // target placed twice.
    for (const auto& a : targets)
        if (a.anchor.get() == t) return;
    targets.push_back({eng::Ref(t), eng::Ref(child)});
}

// Gives for a single pair the same term that Push adds up, but reads the transforms directly
// instead of seen_.
eng::Vector3 KeepTransformsApart::Influence(const TransformAnchor& a, const TransformAnchor& b) const {
    const eng::Transform* ta = a.target.get();
    const eng::Transform* tb = b.target.get();
    if (!ta || !tb || !ta->gameObject()->activeInHierarchy() || !tb->gameObject()->activeInHierarchy())
        return eng::Vector3::zero;
    const float sa = ta->lossyScale().magnitude(), sb = tb->lossyScale().magnitude();
    if (sa == 0 || sb == 0 || maxDist <= 0) return eng::Vector3::zero;
    return Push(b.anchor->position() - a.anchor->position(), sa * sb);
}

void KeepTransformsApart::Push() {
    // What the pushes read, once per anchor (moving the targets changes none of it); a scale of 0
    // marks an anchor that neither pushes nor is pushed.
    seen_.resize(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        const eng::Transform* anchor = targets[i].anchor.get();
        const eng::Transform* target = targets[i].target.get();
        const bool on = anchor && target && target->gameObject()->activeInHierarchy();
        seen_[i] = {anchor ? anchor->position() : eng::Vector3::zero, on ? target->lossyScale().magnitude() : 0};
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        eng::Transform* target = targets[i].target.get();
        if (!target || !targets[i].anchor) continue;
        // This small start value gives the sum a direction when no neighbour is near. Normalized
        // and negated it becomes about (0.71, -0.71), which is down and to the right.
        eng::Vector3 sum{-0.03f, 0.03f, 0};
        if (seen_[i].scale > 0 && maxDist > 0)
            for (size_t j = 0; j < targets.size(); ++j)
                if (j != i && seen_[j].scale > 0)
                    sum += Push(seen_[j].position - seen_[i].position, seen_[i].scale * seen_[j].scale);
        // The sum points towards the neighbours, hence the minus signs below.
        const eng::Vector3 u = sum.normalized();
        target->SetLocalPosition({-u.x * pushSizeX, -u.y * pushSizeY, 0});
    }
}

// The distance is measured in units of the scale product, so larger tiles act from further away.
// With minDist 0.01, maxDist 1 and pow 2, a distance of 0.5 gives (1 - 0.5)^2 = 0.25, and anything
// below 0.01 counts as 0.01. From maxDist on the push is zero.
eng::Vector3 KeepTransformsApart::Push(eng::Vector3 v, float scales) const {
    const float d = v.magnitude() / scales;
    if (d >= maxDist) return eng::Vector3::zero;
    return v.normalized() * std::pow(1 - std::max(d, minDist) / maxDist, pow);
}

}  // namespace tomo
