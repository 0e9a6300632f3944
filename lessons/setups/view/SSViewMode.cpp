#include "lessons/setups/view/SSViewMode.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSViewMode, StepSetupObj, fields(startingMode, views), methods(EnterStep, ExitStep))

void SSViewMode::SetItem(eng::SceneObject* item) {
    if (!item) return;
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i].ToSelect.get() == item) {
            marked_ = static_cast<int>(i);
            return;
        }
}

}  // namespace tomo
