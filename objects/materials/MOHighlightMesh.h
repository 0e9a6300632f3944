#pragma once
// Highlights a model object by recolouring its mesh, cut and whole parts through their
// material-change stacks. A highlight keeps the transparency of what lies beneath it.
#include <memory>
#include <vector>

#include "objects/materials/MOHighlighter.h"
#include "objects/materials/MaterialChanges.h"

namespace eng {
class Material;
}

namespace tomo {

class MOMaterialHandler;

class MOHighlightMesh : public MOHighlighter, public IMaterialChanger {
    TOMO_COMPONENT(MOHighlightMesh)

    // When set, each part's highlight material is a copy of it and its shader is never changed.
    std::shared_ptr<eng::Material> highlightMaterialToUse;

    std::shared_ptr<eng::Material> RedoChanges(const MaterialChanges& changes,
                                               const std::shared_ptr<eng::Material>& orig,
                                               eng::SceneObject* target) override;

protected:
    void CollectParts() override;
    std::string PartNameWords() const override;
    void PrepareParts() override;
    eng::Color ShowHighlight(eng::Color c) override;
    void HideHighlight() override;
    eng::Color DefaultColor() const override { return highlightColor; }

private:
    struct PartLook {
        eng::Ref<eng::SceneObject> part;
        eng::Ref<MOMaterialHandler> handler;
        std::shared_ptr<eng::Material> material;  // made once, recoloured for each highlight
    };
    PartLook* Find(eng::SceneObject* part);
    void Recolour(eng::Material& m, eng::Color c) const;

    std::vector<PartLook> looks;
};

}  // namespace tomo
