// The model-object set-ups as the step set-up manager runs them: holders that are inactive or read
// from a scene file, leavings that come twice, entries without a leaving, and one object changed
// by consecutive steps.
#include <sstream>

#include <gtest/gtest.h>

#include "lessons/setups/model/SSCutMObjs.h"
#include "lessons/setups/model/SSFadeAndHighlight.h"
#include "lessons/setups/model/SSHighlightMObjs.h"
#include "lessons/setups/model/SSMOToggleAct.h"
#include "lessons/setups/model/SSSetAnimationTime.h"
#include "lessons/setups/model/SSShowCut.h"
#include "lessons/setups/model/SSShowInfo.h"
#include "lessons/setups/model/SSShowTransparency.h"
#include "objects/behaviours/MOShowCutted.h"
#include "objects/behaviours/MOToggleActive.h"
#include "objects/materials/MOAlphaControl.h"
#include "tests/lessons/setups/model/ModelSetupFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

// The model with a cut view, transparency, a part toggle and a recording highlighter.
class ModelSetupFlow : public ModelSetupTest {
protected:
    // The flags are set before the one frame that starts the behaviours. Clearing the log
    // afterwards matters, because a later test expects no warnings at all and would otherwise
    // count those of the start.
    ModelSetupFlow() {
        cut = model->AddComponent<MOShowCutted>();
        control = model->AddComponent<MOAlphaControl>();
        control->addAlphablesAutomatically = true;
        toggle = model->AddComponent<MOToggleActive>();
        toggle->getMeshes = false;  // the glow part only
        toggle->getCuts = false;
        model->AddComponent<RecordingHighlight>()->tag = "h";
        Frames(1);
        log.Clear();  // the menu behaviours find no menu templates here
    }
    // What the set-ups change on the model, in one line.
    std::string Model() const {
        // Gives four words such as "cut transparent 0.2 no-glow". The alpha goes through a stream
        // because its default format prints 0.2f as "0.2", where std::to_string would give
        // "0.200000".
        std::string s = cut->showingCutted ? "cut" : "whole";
        s += control->alpha ? " transparent " : " opaque ";
        std::ostringstream alpha;
        alpha << control->alphaForTransparent;
        s += alpha.str();
        s += glow->activeSelf() ? " glow" : " no-glow";
        return s;
    }
    // The fade keeps its default desired alpha, which shows up as 0.2 in the expected texts. The
    // highlight is the only one of these effects that Model() does not show, so tests read it
    // through TakeHighlights().
    void AddAll(eng::SceneObject* h) {
        h->AddComponent<SSCutMObjs>()->objectsToCut = {cut};
        auto* fade = h->AddComponent<SSFadeAndHighlight>();
        fade->Transparencies = {control};
        fade->highlights = {{model, eng::Color::red}};
        h->AddComponent<SSMOToggleAct>()->mots = {toggle};
    }

    MOShowCutted* cut = nullptr;
    MOAlphaControl* control = nullptr;
    MOToggleActive* toggle = nullptr;
};

// Only step a has a holder, so selecting b does nothing but leave a. Entering unhighlights before
// it highlights, hence two recorded lines. TakeHighlights() empties the record, so the second
// check sees the leaving alone.
TEST_F(ModelSetupFlow, AnInactiveHolderEntersAndLeavesLikeAnActiveOne) {
    holder->SetActive(false);
    AddAll(holder);
    EXPECT_EQ(Model(), "whole opaque 0.5 glow");
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(Model(), "cut transparent 0.2 no-glow");
    EXPECT_EQ(TakeHighlights(), (Calls{"h.unhighlight", "h.highlight 1 0 0 1"}));
    StepSetupManager::SelectStep("b");
    EXPECT_EQ(Model(), "whole opaque 0.5 glow");
    EXPECT_EQ(TakeHighlights(), (Calls{"h.unhighlight"}));
}

// The first leaving comes from selecting b, the second from calling ExitStep directly on each
// set-up of the holder. Two unhighlight lines are expected the second time because two of the
// set-ups, the fade and the highlight one, both list the model.
TEST_F(ModelSetupFlow, EveryKindToleratesASecondLeaving) {
    AddAll(holder);
    holder->AddComponent<SSShowCut>()->CuttedObjects = {cut};
    holder->AddComponent<SSShowTransparency>()->Transparencies = {control};
    holder->AddComponent<SSHighlightMObjs>()->highlights = {{model, eng::Color::green}};
    holder->AddComponent<SSShowInfo>();
    holder->AddComponent<SSSetAnimationTime>();
    StepSetupManager::SelectStep("a");
    StepSetupManager::SelectStep("b");
    const std::string left = Model();
    // Drops the lines of the entry and the first leaving, so that the check below counts the
    // second leaving only.
    TakeHighlights();
    for (StepSetupObj* s : holder->GetComponents<StepSetupObj>()) s->ExitStep();
    EXPECT_EQ(Model(), left);
    EXPECT_EQ(left, "whole opaque 0.5 glow");
    EXPECT_EQ(TakeHighlights(), (Calls{"h.unhighlight", "h.unhighlight"})) << "unhighlighting again is harmless";
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

// The side panel's "SS:" links enter a step's holders again while the step is current.
TEST_F(ModelSetupFlow, AnEntryOutsideTheCycleDoesNotSpoilWhatLeavingRestores) {
    // Step a is entered three times before it is left: by selection, outside the cycle and as a
    // refresh. After the first entry the control's alpha is already 0.2, so a later entry that
    // saved again would lose the 0.5.
    AddAll(holder);
    model->SetActive(false);  // not made transparent, so the entry does not skip it
    StepSetupManager::SelectStep("a");
    StepSetupManager::ExecuteSSEnterOutsideCycle("a");
    StepSetupManager::SelectStep("a");  // the same step again: refresh
    model->SetActive(true);
    // Opaque together with 0.2 is the mark of an entry on an inactive object: the alpha was set
    // but the object was not turned transparent. Activating the model again does not change that.
    EXPECT_EQ(Model(), "cut opaque 0.2 no-glow");
    StepSetupManager::SelectStep("c");
    EXPECT_EQ(Model(), "whole opaque 0.5 glow");
}

TEST_F(ModelSetupFlow, AnObjectFadedByConsecutiveStepsIsRestoredThenFadedAgain) {
    auto* fadeA = Setup<SSFadeAndHighlight>();
    fadeA->Transparencies = {control};
    auto* other = eng::SceneObject::Create("Other holder");
    // The fixture lists a holder for a only, so b needs an entry of its own; c stays without one,
    // which makes selecting it a pure leaving.
    List(other, {"b"});
    auto* fadeB = other->AddComponent<SSFadeAndHighlight>();
    fadeB->desiredAlpha = 0.3f;
    fadeB->Transparencies = {control};
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(Model(), "whole transparent 0.2 glow");
    StepSetupManager::SelectStep("b");
    EXPECT_EQ(Model(), "whole transparent 0.3 glow");
    EXPECT_FLOAT_EQ(fadeB->SavedAlpha(*control).value_or(-1), 0.5f) << "saved after a's leaving";
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(Model(), "whole transparent 0.2 glow");
    StepSetupManager::SelectStep("c");
    EXPECT_EQ(Model(), "whole opaque 0.5 glow");
}

// The holder and the model read from a scene file, the holder inactive: the fields go by their
// scene names and the initial step enters one frame after start.
class ModelSetupScene : public StepFlowTest {
protected:
    // The loader ignores the scene name it is asked for and parses the same text each time. It
    // needs no capture because kScene is static.
    ModelSetupScene() {
        UseTrack();
        eng::SceneManager::SetBuildList({"Lab"}, [](const std::string&, eng::Json& doc, std::string& file) {
            file = "scene.json";
            doc = eng::Json::parse(kScene);
            return true;
        });
        Open("Lab");
    }
    // The alphas 0.6 and 0.1 differ on purpose from the 0.5 and 0.2 seen in the other tests, so a
    // field that was not read from the text would show. The references name objects and component
    // types, and the manager lists the holder for step a alone.
    static constexpr const char* kScene = R"({"objects": [
      {"name": "Model", "components": [{"type": "MOShowCutted"}, {"type": "MOToggleActive", "startsOn": false},
                                       {"type": "MOAlphaControl", "alphaForTransparent": 0.6}],
       "children": [{"name": "Body_Mesh"}, {"name": "Body_Cutted", "active": false}]},
      {"name": "Holder", "active": false, "components": [
        {"type": "SSCutMObjs", "objectsToCut": [{"ref": "Model", "component": "MOShowCutted"}]},
        {"type": "SSMOToggleAct", "mots": [{"ref": "Model", "component": "MOToggleActive"}]},
        {"type": "SSFadeAndHighlight", "desiredAlpha": 0.1,
         "Transparencies": [{"ref": "Model", "component": "MOAlphaControl"}],
         "highlights": [{"highlightable": {"ref": "Model"}, "color": "#00FF00FF"}]}]},
      {"name": "StepSetupManager", "components": [{"type": "StepSetupManager", "initialStepID": "a",
        "sceneSetup": [{"stepID": "a", "setupObjs": [{"ref": "Holder"}]}]}]}]})";
};

// Checks first that the references and the colour were resolved, then steps frame by frame to
// catch the moment of entry. The cut is still off after the first frame and on after the second.
// Leaving puts back 0.6, the alpha from the scene text.
TEST_F(ModelSetupScene, AnInactiveHolderFromTheSceneRunsItsInitialStep) {
    auto* model = eng::SceneObject::Find("Model");
    // The holder is inactive in the scene, so it is looked up with the search that includes
    // inactive objects.
    auto* holder = eng::SceneObject::FindIncludingInactive("Holder");
    ASSERT_TRUE(model && holder);
    auto* fade = holder->GetComponent<SSFadeAndHighlight>();
    ASSERT_TRUE(fade);
    ASSERT_EQ(fade->highlights.size(), 1u);
    EXPECT_EQ(fade->highlights[0].highlightable.get(), model);
    EXPECT_EQ(fade->highlights[0].color, eng::Color::green);
    auto* cut = model->GetComponent<MOShowCutted>();
    auto* control = model->GetComponent<MOAlphaControl>();
    EXPECT_FALSE(cut->showingCutted);
    Frames(1);  // the scene's start
    EXPECT_FALSE(cut->showingCutted);
    Frames(1);
    EXPECT_TRUE(cut->showingCutted) << "entered one frame after start";
    EXPECT_TRUE(model->FindChild("Body_Cutted")->activeSelf());
    EXPECT_TRUE(control->alpha);
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.1f);
    EXPECT_TRUE(model->FindChild("Body_Mesh")->activeSelf()) << "the toggle shows the parts it starts without";
    StepSetupManager::SelectStep("b");
    EXPECT_FALSE(cut->showingCutted);
    EXPECT_FALSE(control->alpha);
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.6f);
}

}  // namespace
}  // namespace tomo::test
