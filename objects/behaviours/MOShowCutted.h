#pragma once
// The cut view of a model object: shows its cut parts in place of its whole parts and back, from
// two buttons of its object menu, named messages or step set-ups.
#include <string>
#include <vector>

#include "objects/menus/MOMenu.h"  // MOMenuBehaviour::menu() reads an MOMenu reference inline
#include "objects/menus/MOMenuBehaviour.h"

namespace tomo {

class MOShowCutted : public MOMenuBehaviour {
    TOMO_COMPONENT(MOShowCutted)

    std::vector<eng::Ref<eng::SceneObject>> cutted;
    bool isCutted = false;
    std::vector<eng::Ref<eng::SceneObject>> whole;
    // Collect the parts on creation.
    bool addCuttedAutomatically = true;
    // Mesh parts count as whole parts.
    bool addMeshAsWhole = true;
    bool showingCutted = false;

    void ShowCutted();
    void ShowWhole();
    void ToggleShowingCutted();
    // Authoring aid: collects the parts now and turns off the collection on creation.
    void FindEm();

protected:
    void Awake() override;

private:
    // Appends the direct children that are cut or whole parts; the number appended.
    size_t CollectParts();
    // The list a child of that name belongs to, or none.
    std::vector<eng::Ref<eng::SceneObject>>* ListFor(const std::string& name);
    void WarnNoParts() const;

    eng::Ref<eng::Transform> myTransform;
};

}  // namespace tomo
