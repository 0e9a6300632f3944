/*
 * Gives the effect tests renderers that all start with the same white material, and readers for
 * the colour and queue each renderer shows now. An effect may give its renderer another material,
 * so tests compare these readings with shared to see that it was left alone.
 */
#pragma once
// Objects with a mesh renderer drawing one shared material, for the colour and material effects.
#include <memory>
#include <string>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class EffectsTest : public eng::test::EngineTest {
protected:
    EffectsTest() { shared->SetColor(eng::Color::white); }

    eng::SceneObject* Drawn(const std::string& name, eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = eng::SceneObject::Create(name, parent);
        o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(shared);
        return o;
    }
    static eng::Color ColorOf(eng::SceneObject* o) {
        return o->GetComponent<eng::Renderer>()->sharedMaterial()->color();
    }
    // Slot i must exist; Drawn fills only slot 0.
    static int QueueOf(eng::SceneObject* o, size_t i = 0) {
        return o->GetComponent<eng::Renderer>()->sharedMaterials[i]->renderQueue();
    }

    std::shared_ptr<eng::Material> shared = std::make_shared<eng::Material>("Standard");
};

}  // namespace tomo::test
