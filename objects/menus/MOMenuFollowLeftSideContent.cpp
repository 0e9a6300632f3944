#include "objects/menus/MOMenuFollowLeftSideContent.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene3d/Screen.h"
#include "engine/ui/RectTransform.h"
#include "panels/ContentMenu.h"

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
    const float f = ContentMenu::GetShowingPercentage();
    rect->SetAnchorMin({f, rect->anchorMin().y});
    rect->SetAnchorMax({f, rect->anchorMax().y});
    const float left = name() == "ExtraButtonsHolder"
                           ? static_cast<float>(eng::Screen::height()) * kExtraButtonsShare + kLeftOffset
                           : kLeftOffset;
    rect->SetOffsetMin({left, rect->offsetMin().y});
}

}  // namespace tomo
