#pragma once
// Stretches a rectangle between the top bar's extra buttons holder (left) and its right-side
// extra holder (right), every frame, through an ExternalAnchors it adds on its first frame.
#include "engine/core/Engine.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class FitWidthToTopMenu : public eng::Behaviour {
    TOMO_COMPONENT(FitWidthToTopMenu)

    // The stretched rectangle; this object's when empty.
    eng::Ref<eng::RectTransform> targetTransform;

protected:
    void Start() override;
};

}  // namespace tomo
