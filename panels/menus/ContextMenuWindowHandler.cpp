/*
 * Places the menu window by its anchors and slides its strip when a button is selected. Place
 * chooses between a spot below the screen, the landscape spot beside the side panel, and leaving
 * the anchors as they are. ElementWasSelected has TargetPosition turn the button's place into a
 * scroll value and starts a routine that eases the strip there.
 */
#include "panels/menus/ContextMenuWindowHandler.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/widgets/motion/Tweener.h"
#include "shell/AnnotationState.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(ContextMenuWindowHandler, eng::Behaviour, fields(disp))

void ContextMenuWindowHandler::Start() { myTransform = eng::RectTransform::Of(gameObject()); }

void ContextMenuWindowHandler::Place() {
    // Covers a call made before Start has stored the transform.
    eng::RectTransform* rt = myTransform ? myTransform.get() : eng::RectTransform::Of(gameObject());
    if (!rt) return;
    if (annotation_state::editing()) {
        // Both vertical anchors are negative, which puts the window wholly under its parent's
        // bottom edge.
        rt->SetAnchorMin({rt->anchorMin().x, -0.5f});
        rt->SetAnchorMax({rt->anchorMax().x, -0.44f});
    } else if (!interface_hooks::IsVertical() && StyleManager::currentStyle() != StyleManager::Style::SimpleHorizontal) {
        // The side panel is asked only when it exists: asking makes one.
        float side = ContentMenu::HasInstance() ? ContentMenu::GetShowingPercentage() : 0;
        // A side panel showing 0.25 of the width puts the left edge at 0.25 + 0.07 = 0.32; the
        // right anchor is kept.
        rt->SetAnchorMin({side + disp, 0.05f});
        rt->SetAnchorMax({rt->anchorMax().x, TopAnchorFor(eng::Screen::height())});
    }
    // With zero offsets the window fills exactly the area between its anchors.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

float ContextMenuWindowHandler::TargetPosition(eng::RectTransform* element) {
    eng::SceneObject* content = element ? element->gameObject()->parent() : nullptr;
    eng::SceneObject* view = content ? content->parent() : nullptr;
    if (!view) return 0;
    float contentWidth = eng::RectTransform::Of(content)->rect().width;
    float viewWidth = eng::RectTransform::Of(view)->rect().width;
    // A strip no wider than its view cannot scroll: it stays at the start.
    if (contentWidth <= viewWidth) return 0;
    float x = element->localPosition().x;
    // Aims for the middle of the view: content 1000 wide, view 600 and x 500 give (500 - 300) /
    // 400 = 0.5. At x 200 the result is negative and becomes 0.
    return std::clamp((x - viewWidth / 2) / (contentWidth - viewWidth), 0.0f, 1.0f);
}

void ContextMenuWindowHandler::ElementWasSelected(eng::RectTransform* element) {
    if (!element || !isActiveAndEnabled()) return;
    StartRoutine(TweenScrollToPos(TargetPosition(element)));
}

eng::Routine ContextMenuWindowHandler::TweenScrollToPos(float target) {
    auto* scroll = GetComponentInChildren<eng::ScrollRect>(true);
    if (!scroll) co_return;
    eng::Ref<eng::ScrollRect> ref(scroll);
    const float start = scroll->horizontalNormalizedPosition();
    for (float elapsed = 0; elapsed < scrollTime; elapsed += eng::Time::deltaTime()) {
        if (!ref) co_return;
        ref->SetHorizontalNormalizedPosition(start + Tweener::SenoidalTween(elapsed / scrollTime) * (target - start));
        co_await eng::NextFrame();
    }
    // The loop stops once the time is up, usually short of the end, so the exact target is written
    // here.
    if (ref) ref->SetHorizontalNormalizedPosition(target);
}

}  // namespace tomo
