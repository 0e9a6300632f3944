#pragma once
// One entry of a part's material-change stack, and the contract of every participant that pushes
// entries onto it.
#include <memory>

#include "engine/core/objects/Object.h"

namespace eng {
class Material;
class SceneObject;
}  // namespace eng

namespace tomo {

class IMaterialChanger;

struct MaterialChanges {
    eng::Ref<IMaterialChanger> changer;      // who made the change (compared by identity)
    std::shared_ptr<eng::Material> result;   // what the change shows on the part
};

class IMaterialChanger {
public:
    virtual ~IMaterialChanger() = default;
    // A change lower in the stack of `target` was withdrawn: make this participant's change
    // (`changes`, its old entry) again on top of `orig`, the material the part shows now, and
    // return the material to show.
    virtual std::shared_ptr<eng::Material> RedoChanges(const MaterialChanges& changes,
                                                       const std::shared_ptr<eng::Material>& orig,
                                                       eng::SceneObject* target) = 0;
};

}  // namespace tomo
