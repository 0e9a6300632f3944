/*
 * Declares a track whose marks hold two positions; Idle does nothing, so once no mark holds the
 * object stays where the last Calculate put it.
 */
#pragma once
// Moves the track's own object between two world positions.
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Vector3.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct AnimateCenterMark : TweenMark {
    TOMO_RECORD(AnimateCenterMark)
    eng::Vector3 startPos;
    eng::Vector3 endPos;
};

class CenterAnimationControl : public TweenOf<AnimateCenterMark> {
    TOMO_COMPONENT(CenterAnimationControl)

protected:
    bool Prepare() override;
    void Calculate() override;
    void Idle() override {}

private:
    eng::Ref<eng::SceneObject> objectCenter;
};

}  // namespace tomo
