/*
 * Runs one phase on the set-ups of other holders, finds a material slot by index and limits a
 * warning to its first call.
 */
#include "lessons/setups/state/SetupObjects.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

void RunHolders(const ObjectList& holders, SetupOp op) {
    ObjectList copy = holders;
    for (auto& h : copy) {
        eng::SceneObject* holder = h.get();
        if (!holder) continue;
        // Weak handles are gathered before any call, so a set-up that removes others neither
        // disturbs the walk nor has a destroyed one called.
        std::vector<eng::Ref<StepSetupObj>> setups;
        for (StepSetupObj* s : holder->GetComponents<StepSetupObj>()) setups.emplace_back(s);
        for (auto& s : setups)
            if (StepSetupObj* live = s.get()) (live->*op)();
    }
}

std::shared_ptr<eng::Material>* MaterialSlot(eng::Renderer* renderer, int index) {
    if (!renderer || index < 0) return nullptr;
    renderer->materials();  // makes the renderer's own copies
    // With two materials, index 1 is the last slot and 2 gives null; negatives have already
    // returned, so the cast cannot wrap.
    if (static_cast<size_t>(index) >= renderer->sharedMaterials.size()) return nullptr;
    return &renderer->sharedMaterials[static_cast<size_t>(index)];
}

void WarnOnce::operator()(const std::string& text) {
    if (done_) return;
    done_ = true;
    eng::Log::Warning(text);
}

}  // namespace tomo
