#include "panels/popups/PopUpTriggerManager.h"

#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(PopUpTrigger, void, fields(id, type))
TOMO_REGISTER(PopUpTriggerManager, eng::Behaviour, fields(currentStep, pedagogicalShown, tipShown, knowMoreAllowed, pedagogicalTrigger, openedTrigger),
              methods(PedagogicalClicked))

PopUpTriggerManager* PopUpTriggerManager::instance() { return eng::FindOrCreate<PopUpTriggerManager>({}); }

void PopUpTriggerManager::StartUp() {
    if (instance()) return;
    eng::RememberInstance(eng::SceneObject::Create(objectName)->AddComponent<PopUpTriggerManager>());
}

void PopUpTriggerManager::StepWasSelected(const std::string& stepId) {
    PopUpTriggerManager* m = instance();
    if (!m) return;
    m->currentStep = stepId;
    m->pedagogicalShown = m->tipShown = m->knowMoreAllowed = false;
    m->pedagogicalTrigger.clear();
    auto it = m->triggersByStep.find(stepId);
    if (it == m->triggersByStep.end()) return;
    for (const PopUpTrigger& t : it->second) {
        if (t.type.find("pedagogical") != std::string::npos) {
            m->pedagogicalShown = true;
            m->pedagogicalTrigger = t.id;
        } else if (t.type == "knowMore")
            m->knowMoreAllowed = true;
        else
            m->tipShown = true;
    }
}

void PopUpTriggerManager::SimulatePedagogicalClick() {
    PopUpTriggerManager* m = instance();
    if (m && m->pedagogicalShown && m->gameObject()->activeInHierarchy()) m->PedagogicalClicked();
}

void PopUpTriggerManager::PedagogicalClicked() {
    if (pedagogicalShown) openedTrigger = pedagogicalTrigger;
}

}  // namespace tomo
