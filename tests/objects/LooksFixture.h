#pragma once
// A model object "Model" with parts that each have a mesh renderer showing an opaque "Standard"
// material of their own colour, and reads of what a part shows.
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Renderers.h"
#include "objects/MOMaterialHandler.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

inline const eng::Color kGrey{0.25f, 0.5f, 0.75f, 1};

class LooksTest : public eng::test::EngineTest {
protected:
    LooksTest() { model = eng::SceneObject::Create("Model"); }

    eng::SceneObject* Part(const std::string& name, eng::Color c = kGrey, eng::SceneObject* parent = nullptr) {
        auto* part = eng::SceneObject::Create(name, parent ? parent : model);
        auto material = std::make_shared<eng::Material>("Standard");
        material->SetColor(c);
        part->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
        return part;
    }
    static std::shared_ptr<eng::Material> Shown(eng::SceneObject* part) {
        return part->GetComponent<eng::Renderer>()->sharedMaterial();
    }
    static size_t Depth(eng::SceneObject* part) {
        auto* handler = part->GetComponent<MOMaterialHandler>();
        return handler ? handler->stack().size() : 0;
    }

    eng::SceneObject* model = nullptr;
};

inline void ExpectColor(eng::Color actual, eng::Color expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace tomo::test
