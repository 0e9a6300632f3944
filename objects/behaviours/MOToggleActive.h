#pragma once
// Shows and hides a group of a model object's parts together: the objects the scene lists plus
// the mesh, cut and highlight parts collected on creation.
#include <string_view>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class MOToggleActive : public eng::Behaviour {
    TOMO_COMPONENT(MOToggleActive)

    std::vector<eng::Ref<eng::SceneObject>> togglingObjects;
    // The group's state on creation.
    bool startsOn = true;
    // Collect at any depth, the object itself included, instead of direct children only.
    bool ignoreGroups = false;
    bool getMeshes = true;
    bool getCuts = true;
    bool getHighlights = true;

    void Show();
    void Hide();

protected:
    void Awake() override;

private:
    void CollectParts();
    bool Wanted(std::string_view name) const;
    bool Listed(const eng::SceneObject* o) const;

    eng::Ref<eng::Transform> myTransform;
};

}  // namespace tomo
