#pragma once
// The material-change stack of one part's renderer. The bottom entry is a copy of the material the
// renderer had when the handler initialised; each changer above it has at most one entry, and the
// renderer always shows the top entry's result. Withdrawing an entry makes the entries that lay
// above it again, lowest first, on top of what is then shown.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "objects/materials/MaterialChanges.h"

namespace eng {
class Renderer;
class Texture;
}  // namespace eng

namespace tomo {

class MOMaterialHandler : public eng::Behaviour, public IMaterialChanger {
    TOMO_COMPONENT(MOMaterialHandler)

    // Builds the stack when it does not exist yet; every operation below does so first, so a
    // handler on a part that was never active works.
    void Initialize();
    // Replaces the changer's earlier entry, if any, with `change` on top.
    void AddMaterialChange(const MaterialChanges& change);
    // Withdraws the changer's entry, if any, and makes the later entries again.
    void RemoveMaterialChange(IMaterialChanger* changer);
    // The material the part shows without this changer's change.
    std::shared_ptr<eng::Material> UndoChangesAndGetCurrent(IMaterialChanger* changer);
    // The base is never made again: `orig` unchanged.
    std::shared_ptr<eng::Material> RedoChanges(const MaterialChanges& changes,
                                               const std::shared_ptr<eng::Material>& orig,
                                               eng::SceneObject* target) override;

    // The part's handler, added when it has none.
    static MOMaterialHandler& Of(eng::SceneObject& part);
    // The main texture of the material the part's renderer shows (none without one).
    static std::shared_ptr<eng::Texture> MainTextureOf(eng::SceneObject& part);

    // The stack, base first (empty until initialised).
    const std::vector<MaterialChanges>& stack() const { return matChanges; }

protected:
    void Awake() override { Initialize(); }

private:
    bool Holds(IMaterialChanger* changer) const;
    void Show(const std::shared_ptr<eng::Material>& material);
    void RedoHeld(std::vector<MaterialChanges>& held);

    bool initialized = false;
    std::vector<MaterialChanges> matChanges;
    eng::Ref<eng::Renderer> myRenderer;
};

}  // namespace tomo
