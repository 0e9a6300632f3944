#include "camera/viewports/MCamViewportControl.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/content/menu/ContentMenu.h"
#include "shell/interface/InterfaceInitializer.h"

namespace tomo {

TOMO_REGISTER(MCamViewportControl, eng::Behaviour, fields(targetCamera, lastProp))

void MCamViewportControl::Start() {
    if (targetCamera) return;
    MCam* main = MCam::GetInstance();
    if (!main) return;
    targetCamera = main->GetComponent<MCSViewPort>();
    if (!targetCamera) targetCamera = main->gameObject()->AddComponent<MCSViewPort>();
}

void MCamViewportControl::LateUpdate() { ApplyShare(ContentMenu::GetShowingPercentage()); }

void MCamViewportControl::ApplyShare(float share) {
    if (share == lastProp) return;
    lastProp = share;
    if (!targetCamera) return;
    if (InterfaceInitializer::isVertical())
        targetCamera->SetProp({1, 1 - share}, {0, share});
    else
        targetCamera->SetProp({1 - share, 1}, {share, 0});
}

}  // namespace tomo
