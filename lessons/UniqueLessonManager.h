#pragma once
// The optional per-scene lesson hook: a book derives its own lesson logic from it and places it
// on the scene object "UniqueLessonManager".
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "lessons/StepSetup.h"

namespace tomo {

class SelectableObject;

class UniqueLessonManager : public eng::Behaviour {
    TOMO_COMPONENT(UniqueLessonManager)

    static constexpr const char* objectName = "UniqueLessonManager";

protected:
    virtual void Initialize() {}

public:
    // The older lesson model's steps, read by the authoring commands.
    std::vector<StepSetup> stepsSetup;
    // For implementations.
    std::vector<eng::Ref<eng::SceneObject>> allRelevantObjects;
    eng::Ref<SelectableObject> defaultSelect;

    // The scene's hook, or null when the scene has none (nothing is created).
    static UniqueLessonManager* Instance();

    virtual void ObjectWasSelected(SelectableObject* /*selectable*/) {}
    // Every selection of a step of the scene.
    virtual void StepWasSelected(const std::string& /*stepId*/) {}
    // Link actions of the side panel that no other handler takes, and OnClickCallUniqueManager.
    virtual void ExecuteUniqueAction(const std::string& /*name*/) {}
    // An older selectable object's detail (cut) view was shown or hidden.
    virtual void CrossSectionHasChanged(SelectableObject* /*selectable*/, bool /*showing*/) {}
    virtual bool ShouldLockCameraInput() { return false; }
    virtual bool LockRotationForCamera() { return false; }
    virtual void ControlSliderValueChanged(const std::string& /*sliderId*/, float /*value*/) {}

    void SetupStep(const std::string& /*stepId*/) {}
};

// The default hook: sets up its initial step and every selected step, which changes nothing.
class DefaultUniqueImplementation : public UniqueLessonManager {
    TOMO_COMPONENT(DefaultUniqueImplementation)

    std::string initialStep;

    void StepWasSelected(const std::string& stepId) override { SetupStep(stepId); }

protected:
    void Initialize() override {
        if (!initialStep.empty()) SetupStep(initialStep);
    }
};

}  // namespace tomo
