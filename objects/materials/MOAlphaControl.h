#pragma once
// Makes a model object transparent or opaque through its mesh parts' material-change stacks. A
// transparent part keeps the colour of whatever lies beneath it and its own alpha.
#include <memory>
#include <vector>

#include "objects/menus/MOMenuBehaviour.h"
#include "objects/materials/MaterialChanges.h"

namespace eng {
class Material;
}

namespace tomo {

class MOMaterialHandler;

class MOAlphaControl : public MOMenuBehaviour, public IMaterialChanger {
    TOMO_COMPONENT(MOAlphaControl)

    // The parts made transparent; mesh parts are added on preparation when
    // addAlphablesAutomatically is set.
    std::vector<eng::Ref<eng::SceneObject>> alphableMeshes;
    float alphaForTransparent = 0.5f;
    bool addAlphablesAutomatically = false;
    // Render-queue shift of the transparent materials, applied the first time each is shown;
    // 0 takes the shift of the part's AlterMaterialRenderQueue, if any.
    int renderQueuePushback = 0;
    // True while the object shows transparent.
    bool alpha = false;
    // When set, each part's transparent material is a copy of it.
    std::shared_ptr<eng::Material> alphaMaterialToUse;

    // Transparent; opaque instead when already transparent.
    void ShowTransparent();
    void ShowOpaque();
    void ToggleAlpha();
    // Authoring aid: lists every descendant, at any depth, whose lower-cased name contains "mesh".
    void AddEveryone();

    std::shared_ptr<eng::Material> RedoChanges(const MaterialChanges& changes,
                                               const std::shared_ptr<eng::Material>& orig,
                                               eng::SceneObject* target) override;

protected:
    void Awake() override { Prepare(); }

private:
    struct PartLook {
        eng::Ref<eng::SceneObject> part;
        eng::Ref<MOMaterialHandler> handler;
        std::shared_ptr<eng::Material> material;  // made once, recoloured for each transparency
        bool queueMoved = false;
    };
    // Once, on creation or at the first request, whichever comes first: the parts, their
    // handlers and transparent materials, the buttons and the submenu.
    void Prepare();
    void PrepareParts();
    void BuildMenu();
    void MakeTransparent(PartLook& look);
    int QueueShift(eng::SceneObject& part) const;
    PartLook* Find(eng::SceneObject* part);

    std::vector<PartLook> looks;
    bool prepared = false;
};

}  // namespace tomo
