#pragma once
// One view mode of a model object or of a view-mode step set-up: its translated label, the object
// the camera selects in it and the objects (or set-up holders) shown only in it.
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"

namespace tomo {

struct ViewMode {
    TOMO_RECORD(ViewMode)
    // Message id of the label, in translation file `dictionaryFileName`.
    std::string menuName;
    std::string dictionaryFileName;
    eng::Ref<eng::SceneObject> ToSelect;
    std::vector<eng::Ref<eng::SceneObject>> otherActives;
    // The menu button's id, given at run time; not stored with the scene.
    std::string id;

    // The label: `menuName` translated from `dictionaryFileName` in the folder "Translation".
    std::string usingName() const;
};

}  // namespace tomo
