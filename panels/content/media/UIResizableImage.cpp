/*
 * Scales a rectangle by a stepped factor, multiplying the recorded starting scale and not the
 * current one, so steps add up instead of compounding.
 */
#include "panels/content/media/UIResizableImage.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(UIResizableImage, eng::Behaviour, fields(trans, startingScale, mod, Max, mathMod), methods(ScaleUp, ScaleDown, ReScale))

void UIResizableImage::Start() {
    if (!trans) trans = static_cast<eng::RectTransform*>(transform());
    startingScale = trans->localScale();
    started_ = true;
}

void UIResizableImage::Apply() {
    if (!started_) Start();
    trans->SetLocalScale(startingScale * mod);
}

void UIResizableImage::ScaleUp() {
    // With the default values, a factor of 3.9 would step to 4.1 and is held at 4.
    mod = std::min(Max, mod + mathMod);
    Apply();
}

void UIResizableImage::ScaleDown() {
    mod = std::max(1.0f, mod - mathMod);
    Apply();
}

}  // namespace tomo
