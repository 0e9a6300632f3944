#include "objects/menus/MOMenuFollowLeftSideContent.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/layout/RectTransform.h"
#include "shell/interface/InterfaceHooks.h"

namespace tomo {

TOMO_REGISTER(MOMenuFollowLeftSideContent, eng::Behaviour)

namespace {
constexpr float kLeftOffset = 15;
// The extra buttons holder sits further right, by this share of the screen height.
constexpr float kExtraButtonsShare = 0.08f;
}  // namespace

void MOMenuFollowLeftSideContent::Start() { myTransform = eng::RectTransform::Of(this); }

void MOMenuFollowLeftSideContent::Update() {
    eng::RectTransform* rect = myTransform.get();
    if (!rect) return;
    // The panel's share is of the width only in the landscape layout; in the vertical layout it
    // is a strip along the bottom and covers no part of the width beside the menus.
    const float f = interface_hooks::IsVertical() ? 0.0f : interface_hooks::SidePanelShare();
    rect->SetAnchorMin({f, rect->anchorMin().y});
    rect->SetAnchorMax({f, rect->anchorMax().y});
    const float left = name() == "ExtraButtonsHolder"
                           ? static_cast<float>(eng::Screen::height()) * kExtraButtonsShare + kLeftOffset
                           : kLeftOffset;
    rect->SetOffsetMin({left, rect->offsetMin().y});
}

}  // namespace tomo
