#include "assessment/ExamTriggerManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ExamTriggerManager, eng::Behaviour, fields(currentExam, examButtonShown))

eng::Ref<ExamTriggerManager> ExamTriggerManager::cached;

ExamTriggerManager* ExamTriggerManager::instance() {
    if (auto* live = cached.get()) return live;
    cached = eng::SceneObject::FindObjectOfType<ExamTriggerManager>(true);
    return cached.get();
}

void ExamTriggerManager::StartUp() {
    if (instance()) return;
    cached = eng::SceneObject::Create(objectName)->AddComponent<ExamTriggerManager>();
}

void ExamTriggerManager::StepWasSelected(const std::string& stepId) {
    ExamTriggerManager* m = instance();
    if (!m) return;
    auto it = m->triggers.find(stepId);
    m->examButtonShown = it != m->triggers.end();
    m->currentExam = m->examButtonShown ? it->second : "";
}

}  // namespace tomo
