/*
 * Closes the side panel while a tutorial panel opens, and ties panels to the edges of the top bar.
 * TutorialPanelHandler takes the lock on automatic opening in Awake and starts Hider on each
 * enable. TutorialPanelSetExternalAnchors is independent of it and sets its anchors once, in
 * Start.
 */
#include "panels/help/TutorialPanel.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/bars/TopMenu.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/settings/ConfigMenu.h"
#include "panels/widgets/motion/ExternalAnchors.h"

namespace tomo {

TOMO_REGISTER(TutorialPanelHandler, eng::Behaviour, fields(hideSidePanel, openConfigMenu))
TOMO_REGISTER(TutorialPanelSetExternalAnchors, eng::Behaviour, fields(type))

void TutorialPanelHandler::Awake() { ContentMenu::LockAutomaticOpen(); }

void TutorialPanelHandler::OnEnable() { StartRoutine(Hider(), "Hider"); }

// Uses the name given in OnEnable; a panel disabled during the hidden frames therefore reopens
// neither menu.
void TutorialPanelHandler::OnDisable() { StopRoutine(eng::Name("Hider")); }

eng::Routine TutorialPanelHandler::Hider() {
    for (int i = 0; i < hiddenFrames; ++i) {
        co_await eng::NextFrame();
        // Nothing else may reopen the panel meanwhile: it opens only through this unlock.
        ContentMenu::UnlockAutomaticOpen();
        ContentMenu::Hide();
        ContentMenu::LockAutomaticOpen();
    }
    if (!hideSidePanel) {
        ContentMenu::UnlockAutomaticOpen();
        ContentMenu::Show();
        ContentMenu::LockAutomaticOpen();
    }
    if (openConfigMenu) ConfigMenu::ShowConfigMenu();
}

void TutorialPanelSetExternalAnchors::Start() {
    auto* anchors = GetComponent<ExternalAnchors>();
    if (!anchors || type == PanelType::PARENT) return;
    eng::RectTransform* bottom = TopMenu::GetBottomAnchor();
    // The same anchor serves both cases: the bar's bottom is the lower edge of a cover and the
    // upper edge of a 3D panel.
    if (type == PanelType::COVER_TOP) {
        anchors->bottomAnchor = bottom;
        return;
    }
    anchors->topAnchor = bottom;
    // The left edge comes from the holder's parent; if either is absent, leftAnchor keeps its
    // value.
    if (eng::RectTransform* holder = TopMenu::GetSpecialButtonsHolder())
        if (eng::SceneObject* parent = holder->gameObject()->parent()) anchors->leftAnchor = parent->transform();
}

}  // namespace tomo
