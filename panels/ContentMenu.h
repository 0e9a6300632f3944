#pragma once
// The side content panel: the share of the screen it covers (of the width in the landscape
// layout, of the height in the vertical one), its locks and its know-more tab.
#include "engine/core/Engine.h"

namespace tomo {

class ContentMenu : public eng::Behaviour {
    TOMO_COMPONENT(ContentMenu)

    static constexpr const char* objectName = "ContentMenu";
    static constexpr float defaultShare = 0.3f;

    // The panel cannot open while locked (it starts locked).
    bool locked = true;
    // The panel does not open by itself while set.
    bool autoOpenLocked = false;
    // The share of the screen the panel is set to cover, 0 to 1.
    float share = 0;
    // The holder of the know-more tab's content (none when the panel has no such tab).
    eng::Ref<eng::SceneObject> knowMoreHolder;

    // Makes the panel under "Managers" from its style template when the scene has none.
    static void StartUp();
    static void UnlockPanel();
    static void Show();
    static void Hide();
    static bool IsShowing();
    static float GetShowingPercentage();
    static void RemoveKnowMoreContent();

    // The scene's panel, made on first use.
    static ContentMenu& instance();

private:
    static ContentMenu* Find();
    static eng::Ref<ContentMenu> cached;
};

}  // namespace tomo
