// The `setups` and `lighting` commands: the holders of the step whose set-ups ran last with each
// set-up's kept state, a scene without a manager left as it is, and the main camera's lighting.
#include <sstream>

#include <gtest/gtest.h>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Light.h"
#include "lessons/StepSetupManager.h"
#include "lessons/StepSetupObj.h"
#include "tests/support/TestSupport.h"

namespace tomo::app {

// A set-up that keeps how often it was entered.
class CountingSetup : public StepSetupObj {
    TOMO_COMPONENT(CountingSetup)
    void EnterStep() override { ++entries; }
    void ExitStep() override {}
    // `setups` prints this text after the type's name, as in "CountingSetup: entries=1".
    std::string DebugState() const override { return "entries=" + std::to_string(entries); }
    // Not reset on exit, so a set-up entered twice would show 2 and the expected listing would not
    // match.
    int entries = 0;
};
TOMO_REGISTER(CountingSetup, StepSetupObj)

namespace {

class SetupsCommandsTest : public eng::test::EngineTest {
protected:
    // Returns the output of the calls so far, as `out` is not cleared, while `failures` holds the
    // count of the latest call alone.
    std::string Run(std::vector<std::string> lines) {
        ScriptContext ctx{*engine, out, [this](int n) { Frames(n); }, 1.0f / 60.0f, false};
        failures = RunScript(lines, ctx);
        return out.str();
    }
    // A manager whose step "a" has two holders, the second inactive.
    void MakeManager() {
        auto* root = eng::SceneObject::Create(StepSetupManager::objectName);
        auto* first = eng::SceneObject::Create("First", root);
        first->AddComponent<CountingSetup>();
        auto* second = eng::SceneObject::Create("Second", root);
        second->SetActive(false);
        // An inactive holder with a disabled component exercises both marks of the listing, and
        // shows that such a set-up is still entered.
        second->AddComponent<CountingSetup>()->SetEnabled(false);
        auto* manager = root->AddComponent<StepSetupManager>();
        StepSetupObjs entry("a", first);
        entry.setupObjs.emplace_back(second);
        // push_back copies the entry, so the second holder has to be in setupObjs before this.
        manager->sceneSetup.push_back(entry);
    }
    std::ostringstream out;
    int failures = 0;
};

TEST_F(SetupsCommandsTest, ListsTheLastStepsHoldersWithWhatEachSetUpKeeps) {
    MakeManager();
    StepSetupManager::SelectStep("a");
    // Without an argument the command lists the step selected last; with one it lists the named
    // step. A step without an entry gives zero holders and is not a failure.
    std::string text = Run({"setups", "setups b"});
    EXPECT_NE(text.find("setups a holders=2 deferred=0\n  holder First\n    CountingSetup: entries=1\n"
                        "  holder Second (inactive)\n    CountingSetup (disabled): entries=1\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("setups b holders=0 deferred=0\n"), std::string::npos) << text;
    EXPECT_EQ(failures, 0);
}

TEST_F(SetupsCommandsTest, ASceneWithoutManagerIsReportedAndLeftWithoutOne) {
    Run({"setups"});
    EXPECT_EQ(failures, 1);
    EXPECT_NE(out.str().find("no step set-up manager in this scene"), std::string::npos);
    // The command may look for a manager but must not make one; the search includes inactive
    // objects so that a hidden one would be found too.
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive(StepSetupManager::objectName), nullptr);
}

TEST_F(SetupsCommandsTest, LightingShowsTheAmbientAndTheMainCamera) {
    // Set before the first run, which has no camera yet and must report camera=none beside the
    // ambient colour.
    eng::RenderSettings::ambientLight() = {0.5f, 0.25f, 0, 1};
    Run({"lighting"});
    EXPECT_NE(out.str().find("lighting ambient=(0.50, 0.25, 0.00, 1.00) camera=none"), std::string::npos) << out.str();
    auto* o = eng::SceneObject::Create("Eye");
    o->tag = "MainCamera";
    auto* cam = o->AddComponent<eng::Camera>();
    cam->orthographic = true;
    // Clears bit 2 and leaves the other 31 set: ~0x4 is 0xFFFFFFFB, the mask expected below.
    cam->cullingMask = ~(1 << 2);
    cam->backgroundColor = {0, 0, 1, 1};
    Run({"lighting"});
    EXPECT_NE(out.str().find("background=(0.00, 0.00, 1.00, 1.00) orthographic=yes culling=0xFFFFFFFB"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tomo::app
