/*
 * Start turns a positive shift into 0 and applies the settings once; Update then applies them
 * again only when hardSet takes a new value other than 0. Apply picks the objects and ApplyTo
 * changes the materials of one of them. lastHardSet_ records what was applied last, so Update does
 * not write the queue each frame.
 */
#include "kits/science/effects/AlterMaterialRenderQueue.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(AlterMaterialRenderQueue, eng::Behaviour, fields(pushBackInQueueBy, alterAllMaterial, applyToHierarchy, hardSet),
              methods(Apply))

void AlterMaterialRenderQueue::Start() {
    if (pushBackInQueueBy > 0) {
        eng::Log::Error("PushBack must be negative, otherwise UI will break. Setting to zero.");
        pushBackInQueueBy = 0;
    }
    Apply();
}

void AlterMaterialRenderQueue::Update() {
    if (hardSet != 0 && hardSet != lastHardSet_) Apply();
    LogQueueOnDeveloperKey();
}

// With hardSet at 0, each call adds the shift to the queue a material has by then: with a shift of
// -10, a queue of 3000 becomes 2990, and a second call makes it 2980.
void AlterMaterialRenderQueue::Apply() {
    eng::SceneObject* self = gameObject();
    ApplyTo(*self);
    if (applyToHierarchy)
        self->Walk([&](eng::SceneObject* o) {
            // The object itself was handled above; a second visit would shift its queue twice.
            if (o != self) ApplyTo(*o);
            return true;
        });
    lastHardSet_ = hardSet;
}

// The renderer's own copies are changed, so materials shared with other objects keep their queue.
void AlterMaterialRenderQueue::ApplyTo(eng::SceneObject& o) {
    // The component's own object is exempt from this test, since it carries the component by
    // definition.
    if (&o != gameObject() && o.GetComponent<AlterMaterialRenderQueue>()) return;
    auto* r = o.GetComponent<eng::Renderer>();
    if (!r || r->sharedMaterials.empty()) return;
    std::vector<std::shared_ptr<eng::Material>> mats =
        alterAllMaterial ? r->materials() : std::vector<std::shared_ptr<eng::Material>>{r->material()};
    for (auto& m : mats)
        if (m) m->SetRenderQueue(hardSet != 0 ? hardSet : m->renderQueue() + pushBackInQueueBy);
}

void AlterMaterialRenderQueue::LogQueueOnDeveloperKey() {
    if (!eng::Application::isDevelopmentBuild()) return;
    if (!eng::Input::GetKey("left shift") || !eng::Input::GetKeyDown("a")) return;
    auto* r = GetComponent<eng::Renderer>();
    auto m = r ? r->sharedMaterial() : nullptr;
    if (m) eng::Log::Info(gameObject()->name + ":" + std::to_string(m->renderQueue()));
}

}  // namespace tomo
