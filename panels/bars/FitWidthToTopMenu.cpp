/*
 * Wires up an ExternalAnchors once, at start, and leaves the stretching to it, so nothing here
 * runs per frame.
 */
#include "panels/bars/FitWidthToTopMenu.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/bars/TopMenu.h"
#include "panels/widgets/motion/ExternalAnchors.h"

namespace tomo {

TOMO_REGISTER(FitWidthToTopMenu, eng::Behaviour, fields(targetTransform))

void FitWidthToTopMenu::Start() {
    auto* anchors = gameObject()->AddComponent<ExternalAnchors>();
    anchors->leftAnchor = TopMenu::GetExtraButtonsHolder();
    anchors->rightAnchor = TopMenu::GetRightSideExtraHolder();
    eng::RectTransform* target = targetTransform.get();
    // Without a set target this object's own transform is used; the cast yields null if that is no
    // RectTransform.
    anchors->targetTransform = target ? target : dynamic_cast<eng::RectTransform*>(transform());
}

}  // namespace tomo
