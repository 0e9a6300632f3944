// A sample lesson hook for books' scenes: it logs the named actions it is asked to run and the
// cut views of older selectables being shown or hidden.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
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
};

TOMO_REGISTER(SampleLessonHook, UniqueLessonManager)

}  // namespace tomo::app
