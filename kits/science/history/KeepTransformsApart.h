#pragma once
// Pushes the targets of nearby anchors apart so that the tiles of close events do not overlap.
// Each anchor's first child is moved, every frame, one push size away from the anchor, turned
// away from its neighbours (with none near, down and to the right).
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"

namespace tomo {

struct TransformAnchor {
    TOMO_RECORD(TransformAnchor)
    eng::Ref<eng::Transform> anchor;
    eng::Ref<eng::Transform> target;  // the anchor's first child
};

class KeepTransformsApart : public eng::Behaviour {
    TOMO_COMPONENT(KeepTransformsApart)

    std::vector<TransformAnchor> targets;
    std::vector<eng::Ref<eng::Transform>> toAutoAdd;
    float minDist = 0.01f;
    float maxDist = 1;
    float pow = 2;
    float pushSizeX = 1;
    float pushSizeY = 1;

    // Registers t unless it is registered already or has no child.
    void Add(eng::Transform* t);
    static eng::Transform* GetChild(eng::Transform* t);
    // The push of anchor b on anchor a (zero when either target is off or of zero scale).
    eng::Vector3 Influence(const TransformAnchor& a, const TransformAnchor& b) const;
    // One frame's placement of every target.
    void Push();

protected:
    void Start() override;
    void Update() override { Push(); }

private:
    // The push of a neighbour at offset v, for the product of both targets' scale lengths.
    eng::Vector3 Push(eng::Vector3 v, float scales) const;
    struct Seen {
        eng::Vector3 position;
        float scale;
    };
    std::vector<Seen> seen_;
};

}  // namespace tomo
