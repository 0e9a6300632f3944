#pragma once
// A lesson scene with a model object "Model" (parts "Body_Mesh", with a renderer, "Body_Cutted"
// and "Glow_Highlight") and a set-up holder "Holder" listed for step "a" of track T (a, b, c),
// plus a highlighter that records the calls it receives.
#include <string>
#include <vector>

#include <memory>

#include "engine/core/objects/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/materials/IMOHighlight.h"
#include "objects/menus/MOMenuBehaviour.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {

// Writes "<tag>.unhighlight" and "<tag>.highlight r g b a" to `calls`.
class RecordingHighlight : public MOMenuBehaviour, public IMOHighlight {
    TOMO_COMPONENT(RecordingHighlight)
    std::string tag;
    static inline std::vector<std::string> calls;
    void Highlight(eng::Color c) override;
    void HighlightWithHex(const std::string&) override {}
    void Unhighlight() override { calls.push_back(tag + ".unhighlight"); }
    void ToggleHighlight() override {}
};

class ModelSetupTest : public StepFlowTest {
protected:
    ModelSetupTest() {
        RecordingHighlight::calls.clear();
        UseTrack();
        model = eng::SceneObject::Create("Model");
        mesh = eng::SceneObject::Create("Body_Mesh", model);
        mesh->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::make_shared<eng::Material>("Standard"));
        cutted = eng::SceneObject::Create("Body_Cutted", model);
        glow = eng::SceneObject::Create("Glow_Highlight", model);
        holder = eng::SceneObject::Create("Holder");
        List(holder, {"a"});
        log.Clear();
    }

    // Lists a holder for the steps.
    static void List(eng::SceneObject* h, const std::vector<std::string>& steps) {
        StepSetupManager& m = StepSetupManager::Instance();
        for (const auto& s : steps) {
            bool found = false;
            for (auto& e : m.sceneSetup)
                if (e.stepID == s) e.setupObjs.emplace_back(h), found = true;
            if (!found) {
                StepSetupObjs entry(s, h);
                m.AddFreeStepSetup(&entry);
            }
        }
    }
    template <class S>
    S* Setup() {
        return holder->AddComponent<S>();
    }
    std::vector<std::string> TakeHighlights() {
        auto out = RecordingHighlight::calls;
        RecordingHighlight::calls.clear();
        return out;
    }
    int NullWarnings() const {
        int n = 0;
        for (const auto& e : log.entries()) n += e.text == "NULL GO Holder";
        return n;
    }

    eng::SceneObject* model = nullptr;
    eng::SceneObject* mesh = nullptr;
    eng::SceneObject* cutted = nullptr;
    eng::SceneObject* glow = nullptr;
    eng::SceneObject* holder = nullptr;
};

// The four operations, named for tables.
enum class Op { Enter, Exit, Refresh, Interrupt };

inline void Apply(StepSetupObj& s, Op op) {
    switch (op) {
        case Op::Enter: s.EnterStep(); break;
        case Op::Exit: s.ExitStep(); break;
        case Op::Refresh: s.RefreshStep(); break;
        case Op::Interrupt: s.InterruptStep(); break;
    }
}

inline const char* Name(Op op) {
    static const char* names[] = {"enter", "exit", "refresh", "interrupt"};
    return names[static_cast<int>(op)];
}

}  // namespace tomo::test
