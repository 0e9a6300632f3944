#pragma once
// A lesson scene "Lab" (and "Other") with a track read from text, and a recording step set-up.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "lessons/StepSetupManager.h"
#include "lessons/StepSetupObj.h"
#include "lessons/TrackManager.h"
#include "services/AnalyticsManager.h"
#include "shell/messages/UIMessager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

// Logs "<tag>.<phase>" for every call; an optional hook runs on enter.
class RecordingSetup : public StepSetupObj {
    TOMO_COMPONENT(RecordingSetup)
    std::string tag;
    std::function<void()> onEnter;
    static inline std::vector<std::string> calls;
    void EnterStep() override {
        calls.push_back(tag + ".enter");
        if (onEnter) onEnter();
    }
    void ExitStep() override { calls.push_back(tag + ".exit"); }
    void InterruptStep() override { calls.push_back(tag + ".interrupt"); }
};

class StepFlowTest : public ShellTest {
protected:
    StepFlowTest() {
        RecordingSetup::calls.clear();
        OpenLab();
    }
    // The engine's build list "Lab", "Other", with "Lab" open.
    void OpenLab() {
        eng::SceneManager::SetBuildList({"Lab", "Other"}, [](const std::string&, eng::Json& doc, std::string& file) {
            file = "scene.json";
            doc = eng::Json::parse(R"({"objects": []})");
            return true;
        });
        Open("Lab");
    }
    void Open(const std::string& scene) {
        eng::SceneManager::LoadScene(scene);
        Frames(1);
    }
    // Track T: lesson L, part P, steps a b c in Lab, then o in Other.
    void UseTrack(const std::string& text = "#T\nL@Lab\n\tP@Lab\n\t\ta@Lab\n\t\tb@Lab\n\t\tc@Lab\n\t\to@Other\n") {
        TrackManager::instance().AddTracksFromText(text);
        TrackManager::trackToUse() = "T";
        TrackManager::SetupTrack();
    }
    // A holder with one recording set-up, listed for the given steps.
    eng::SceneObject* Holder(const std::string& tag, const std::vector<std::string>& steps) {
        auto* h = eng::SceneObject::Create(tag);
        h->AddComponent<RecordingSetup>()->tag = tag;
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
        return h;
    }
    std::vector<std::string> TakeCalls() {
        auto out = RecordingSetup::calls;
        RecordingSetup::calls.clear();
        return out;
    }
};

}  // namespace tomo::test
