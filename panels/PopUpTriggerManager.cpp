/*
 * Derives from the triggers listed for a step which kinds of pop-up it has, and keeps the result
 * as flags. StepWasSelected does nothing until the component exists, in the scene or through
 * StartUp.
 */
#include "panels/PopUpTriggerManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(PopUpTrigger, void, fields(id, type))
TOMO_REGISTER(PopUpTriggerManager, eng::Behaviour, fields(currentStep, pedagogicalShown, tipShown, knowMoreAllowed))

eng::Ref<PopUpTriggerManager> PopUpTriggerManager::cached;

PopUpTriggerManager* PopUpTriggerManager::instance() {
    if (auto* live = cached.get()) return live;
    cached = eng::SceneObject::FindObjectOfType<PopUpTriggerManager>(true);
    return cached.get();
}

void PopUpTriggerManager::StartUp() {
    if (instance()) return;
    cached = eng::SceneObject::Create(objectName)->AddComponent<PopUpTriggerManager>();
}

void PopUpTriggerManager::StepWasSelected(const std::string& stepId) {
    PopUpTriggerManager* m = instance();
    if (!m) return;
    m->currentStep = stepId;
    // Cleared before the lookup, so a step without triggers does not inherit the flags of the one
    // before.
    m->pedagogicalShown = m->tipShown = m->knowMoreAllowed = false;
    auto it = m->triggersByStep.find(stepId);
    if (it == m->triggersByStep.end()) return;
    for (const PopUpTrigger& t : it->second) {
        // Matches anywhere in the type, while knowMore must match exactly; other types count as
        // tips.
        if (t.type.find("pedagogical") != std::string::npos)
            m->pedagogicalShown = true;
        else if (t.type == "knowMore")
            m->knowMoreAllowed = true;
        else
            m->tipShown = true;
    }
}

}  // namespace tomo
