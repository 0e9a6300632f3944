#pragma once
// Tests every frame whether a target point lies inside the world box of one of a list of
// colliders placed as zones, and calls InsideBounds or OutsideBounds by the answer.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/physics/Collider.h"

namespace tomo {

class CheckInsideBounds : public eng::Behaviour {
    TOMO_COMPONENT(CheckInsideBounds)

    std::vector<eng::Ref<eng::Collider>> bounds;
    eng::Ref<eng::Transform> target;  // empty: its own transform

    // Whether the target lies in the world box of a present collider of `bounds` (faces
    // count as inside).
    bool TargetInside() const;

protected:
    virtual void InsideBounds() = 0;
    virtual void OutsideBounds() = 0;

    void Start() override;
    void Update() override;
};

// Objects on and off by the answer: inside, `toActivate` on and `toDeactivate` off; outside,
// the reverse.
class ActivateInsideBounds : public CheckInsideBounds {
    TOMO_COMPONENT(ActivateInsideBounds)

    bool reverse = false;  // kept for scene files; nothing reads it
    std::vector<eng::Ref<eng::SceneObject>> toActivate;
    std::vector<eng::Ref<eng::SceneObject>> toDeactivate;

protected:
    void InsideBounds() override { Apply(true); }
    void OutsideBounds() override { Apply(false); }

private:
    void Apply(bool inside);
};

}  // namespace tomo
