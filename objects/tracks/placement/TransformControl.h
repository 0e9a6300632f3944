#pragma once
// Moves, turns and scales the track's object between two key transforms. With fixPoints the
// keys are copied when the track starts, so moving the key objects afterwards changes nothing.
#include "engine/core/objects/Transform.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct TransformMark : TweenMark {
    TOMO_RECORD(TransformMark)
    eng::Ref<eng::Transform> startTransform;
    eng::Ref<eng::Transform> endTransform;
};

class TransformControl : public TweenOf<TransformMark> {
    TOMO_COMPONENT(TransformControl)

    bool position = true;
    bool rotation = true;
    bool scale = true;
    bool fixPoints = true;

protected:
    // With fixPoints, every mark's keys become fixed markers beside the keys.
    void Started() override;
    void Calculate() override;
    void Idle() override {}

private:
    eng::Transform* FixedCopy(const eng::Transform& key, const char* suffix) const;
};

}  // namespace tomo
