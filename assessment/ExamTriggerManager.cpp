#include "assessment/ExamTriggerManager.h"

#include "engine/core/Instance.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ExamTriggerManager, eng::Behaviour, fields(currentExam, examButtonShown))

ExamTriggerManager* ExamTriggerManager::instance() { return eng::FindOrCreate<ExamTriggerManager>({}); }

void ExamTriggerManager::StartUp() {
    if (instance()) return;
    eng::RememberInstance(eng::SceneObject::Create(objectName)->AddComponent<ExamTriggerManager>());
}

void ExamTriggerManager::StepWasSelected(const std::string& stepId) {
    ExamTriggerManager* m = instance();
    if (!m) return;
    auto it = m->triggers.find(stepId);
    m->examButtonShown = it != m->triggers.end();
    m->currentExam = m->examButtonShown ? it->second : "";
}

}  // namespace tomo
