#pragma once
// Tutorial panels: overlay panels that close the side panel while they open (and keep it from
// opening by itself), then can reopen it and the settings menu; and their anchoring under the
// top bar.
#include "engine/core/Engine.h"

namespace tomo {

class TutorialPanelHandler : public eng::Behaviour {
    TOMO_COMPONENT(TutorialPanelHandler)

    static constexpr int hiddenFrames = 10;

    // Leave the side panel closed when done.
    bool hideSidePanel = true;
    // Open the settings menu when done.
    bool openConfigMenu = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine Hider();
};

class TutorialPanelSetExternalAnchors : public eng::Behaviour {
    TOMO_COMPONENT(TutorialPanelSetExternalAnchors)

    // COVER_3D: the 3D view below the top bar; COVER_TOP: the top bar's area; PARENT: unchanged.
    enum class PanelType { COVER_3D = 0, COVER_TOP = 1, PARENT = 2 };

    PanelType type = PanelType::COVER_3D;

protected:
    void Start() override;
};

TOMO_ENUM(TutorialPanelSetExternalAnchors::PanelType, COVER_3D, COVER_TOP, PARENT)

}  // namespace tomo
