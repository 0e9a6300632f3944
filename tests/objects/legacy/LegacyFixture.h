#pragma once
// Scenes of older selectable objects: a fresh engine, a lesson hook that records its calls, and
// helpers for objects with renderers.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/UniqueLessonManager.h"
#include "objects/legacy/SelectableObject.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Writes every call it receives as one line.
class LegacyRecordingHook : public UniqueLessonManager {
    TOMO_COMPONENT(LegacyRecordingHook)
    std::vector<std::string> calls;
    void CrossSectionHasChanged(SelectableObject* s, bool showing) override {
        calls.push_back("cross " + (s ? s->gameObject()->name : std::string("null")) + (showing ? " shown" : " hidden"));
    }
    void ExecuteUniqueAction(const std::string& name) override { calls.push_back("action " + name); }
};

class LegacyTest : public eng::test::EngineTest {
protected:
    // The scene's lesson hook, on the object "UniqueLessonManager".
    LegacyRecordingHook* AddHook() {
        return eng::SceneObject::Create(UniqueLessonManager::objectName)->AddComponent<LegacyRecordingHook>();
    }
    // An object with a mesh renderer whose materials are new copies of the given shaders.
    static eng::SceneObject* Rendered(const std::string& name, eng::SceneObject* parent,
                                      std::vector<std::string> shaders = {"Standard"}) {
        eng::SceneObject* o = eng::SceneObject::Create(name, parent);
        auto* r = o->AddComponent<eng::MeshRenderer>();
        for (const std::string& s : shaders) r->sharedMaterials.push_back(std::make_shared<eng::Material>(s));
        return o;
    }
    static eng::Renderer* RendererOf(eng::SceneObject* o) { return o->GetComponent<eng::Renderer>(); }
    // A selectable under `parent` whose object is named `name`.
    static SelectableObject* Selectable(const std::string& name, eng::SceneObject* parent = nullptr) {
        return eng::SceneObject::Create(name, parent)->AddComponent<SelectableObject>();
    }
};

inline void ExpectColor(eng::Color actual, eng::Color expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

}  // namespace tomo::test
