#pragma once
// A click on the object's collider runs a named action of the scene's lesson hook: on start it
// adds a DragByCollider when the object has none, so clicks arrive as "SingleClick".
#include <string>

#include "engine/core/objects/Component.h"

namespace tomo {

class UniqueLessonManager;

class OnClickCallUniqueManager : public eng::Behaviour {
    TOMO_COMPONENT(OnClickCallUniqueManager)

    std::string uniqueActionParameter;

    // The hook's ExecuteUniqueAction(uniqueActionParameter); nothing without a hook.
    void SingleClick();

protected:
    void Start() override;

private:
    eng::Ref<UniqueLessonManager> manager;
};

}  // namespace tomo
