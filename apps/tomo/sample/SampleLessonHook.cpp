// A sample lesson hook for books' scenes: it logs the named actions it is asked to run, the cut
// views of older selectables being shown or hidden, and the named messages that step set-ups send
// it ("StepNote" with a text, "StepInterrupted" without one).
#include <string>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/UniqueLessonManager.h"
#include "objects/legacy/SelectableObject.h"

namespace tomo::app {

class SampleLessonHook : public UniqueLessonManager {
    TOMO_COMPONENT(SampleLessonHook)

    void ExecuteUniqueAction(const std::string& name) override { eng::Log::Info("lesson hook: action " + name); }

    void CrossSectionHasChanged(SelectableObject* selectable, bool showing) override {
        std::string name = selectable ? selectable->gameObject()->name : std::string("none");
        eng::Log::Info("lesson hook: cross section " + name + (showing ? " shown" : " hidden"));
    }

    void StepNote(const std::string& text) { eng::Log::Info("lesson hook: message StepNote " + text); }
    void StepInterrupted() { eng::Log::Info("lesson hook: message StepInterrupted"); }
};

TOMO_REGISTER(SampleLessonHook, UniqueLessonManager, methods(StepNote, StepInterrupted))

}  // namespace tomo::app
