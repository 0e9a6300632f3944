/*
 * Checks how older step objects are turned into entries and set-up holders of the step set-up
 * manager. A test puts step objects with commands under "Steps" and runs LetItBe on the converter,
 * which walks them. The results are read from the manager's sceneSetup list and from the holder, a
 * child of the manager's object that bears the step id. The kinds of set-up on a holder follow a
 * fixed order that does not depend on the order of the commands.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "lessons/StepSetupManager.h"
#include "lessons/older/SOBtoSS.h"
#include "lessons/setups/model/SSHighlightMObjs.h"
#include "lessons/setups/model/SSMOToggleAct.h"
#include "lessons/setups/model/SSShowCut.h"
#include "lessons/setups/model/SSShowTransparency.h"
#include "lessons/setups/state/actions/SSAnimator.h"
#include "lessons/setups/state/actions/SSSendFloatMessage.h"
#include "lessons/setups/state/actions/SSSendMessage.h"
#include "lessons/setups/state/activation/SSActivateGOs.h"
#include "lessons/setups/state/activation/SSDeactivateGOs.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "lessons/setups/view/SSSetTipActive.h"
#include "objects/behaviours/MOShowCutted.h"
#include "objects/behaviours/MOToggleActive.h"
#include "objects/materials/MOAlphaControl.h"
#include "tests/lessons/older/OlderFixture.h"

namespace tomo::test {
namespace {

class ConverterTest : public OlderTest {
protected:
    // Both references are set before a test runs: SSMan receives the entries and sceneSteps is the
    // root of the walk. The converter itself sits below that root, so the walk meets it too.
    ConverterTest() {
        manager = &StepSetupManager::Instance();
        steps = Make("Steps");
        converter = Make("Converter", steps)->AddComponent<SOBtoSS>();
        converter->SSMan = eng::Ref(manager);
        converter->sceneSteps = eng::Ref(steps);
        planet = Make("Planet");
        other = Make("Other");
    }
    // The type names of the set-ups on a holder, in component order.
    static std::vector<std::string> Setups(const eng::SceneObject* holder) {
        std::vector<std::string> out;
        for (auto* s : holder->GetComponents<StepSetupObj>()) out.push_back(s->GetType().name());
        return out;
    }
    eng::SceneObject* Holder(const std::string& id) const { return manager->gameObject()->FindChild(id); }
    // Adds 1 for each entry with the id. The count can pass 1, because converting again appends
    // entries instead of replacing them.
    int Definitions(const std::string& id) const {
        int n = 0;
        for (const auto& e : manager->sceneSetup) n += e.stepID == id;
        return n;
    }
    StepSetupManager* manager;
    eng::SceneObject* steps;
    SOBtoSS* converter;
    eng::SceneObject* planet;
    eng::SceneObject* other;
};

using Names = std::vector<std::string>;

// Messages to one target are paired by condition: the Start command fills the enter fields and the
// End command the exit fields of the same set-up. Two commands thus give one component.
TEST_F(ConverterTest, TwoFloatMessagesOnOneTargetMakeOneSetup) {
    Step("orbit", {Cmd(Op::SendMessageFLT, planet, "Speed", "0.5", "Start"),
                   Cmd(Op::SendMessageFLT, planet, "Slow", "-2", "End")}, steps);
    converter->LetItBe();
    eng::SceneObject* h = Holder("orbit");
    ASSERT_TRUE(h);
    EXPECT_EQ(Setups(h), Names{"SSSendFloatMessage"});
    auto* s = h->GetComponent<SSSendFloatMessage>();
    EXPECT_EQ(s->messageTarget.get(), planet);
    EXPECT_EQ(s->sendOnEnter, "Speed");
    EXPECT_FLOAT_EQ(s->onEnterParamenter, 0.5f);
    EXPECT_EQ(s->sendOnExit, "Slow");
    EXPECT_FLOAT_EQ(s->onExitParamenter, -2);
    // The step object is named "Step - orbit", but the manager knows the step as "orbit".
    EXPECT_EQ(manager->HoldersOf("orbit"), (std::vector<eng::Ref<eng::SceneObject>>{eng::Ref(h)}));
}

// Mesh switching has no counterpart among the set-ups, yet the step still gets its holder and its
// one entry.
TEST_F(ConverterTest, ToggleMeshOnlyGivesAnEmptyHolder) {
    Step("meshes", {Cmd(Op::ToggleMesh, planet, "", "on"), Cmd(Op::ToggleMesh, other, "", "off", "End")}, steps);
    converter->LetItBe();
    ASSERT_TRUE(Holder("meshes"));
    EXPECT_EQ(Setups(Holder("meshes")), Names{});
    EXPECT_EQ(Definitions("meshes"), 1);
}

TEST_F(ConverterTest, TipsComeLast) {
    StepObjectBehavior* s = Step("tips", {Cmd(Op::ToggleActive, planet, "", "on")}, steps);
    // The tip set-up comes from this flag on the step object and not from a command.
    s->showPH = true;
    converter->LetItBe();
    EXPECT_EQ(Setups(Holder("tips")), (Names{"SSActivateGOs", "SSSetTipActive"}));
}

// Every kind of converted command, with the set-ups in their fixed order.
TEST_F(ConverterTest, SetupsInOrder) {
    // The converted set-ups refer to these components and not to the objects, so each target needs
    // the one its message is meant for: ShowCutted the MOShowCutted, ShowTransparent the
    // MOAlphaControl and Show the MOToggleActive.
    planet->AddComponent<eng::Animator>();
    auto* cut = planet->AddComponent<MOShowCutted>();
    auto* fade = other->AddComponent<MOAlphaControl>();
    auto* parts = other->AddComponent<MOToggleActive>();
    auto* camTarget = Make("CamTarget");
    Step("all", {
        Cmd(Op::SendMessageSTR, planet, "Hello", "there", "Start"),
        Cmd(Op::SendMessageGO, planet, "Select"),
        Cmd(Op::SendMessageSTR, planet, "PlayAnimation", "Spin", "start"),
        Cmd(Op::SendMessageSTR, planet, "PlayAnimation", "Idle", "End"),
        Cmd(Op::SendMessageSTR, other, "HighlightWithHex", "FF0000"),
        Cmd(Op::SendMessageSTR, planet, "HighlightWithHex", "00FF00"),
        Cmd(Op::SendMessageSTR, other, "HighlightWithHex", "0000FF"),
        Cmd(Op::SendMessageSTR, planet, "ShowCutted"),
        Cmd(Op::SendMessageSTR, other, "ShowTransparent"),
        Cmd(Op::SendMessageSTR, other, "Show"),
        Cmd(Op::SendMessageSTR, other, "Show"),
        Cmd(Op::SendMessageSTR, planet, "Unhighlight", "", "End"),
        Cmd(Op::ToggleActive, other, "startsOff", "off"),
        Cmd(Op::ToggleActive, planet, "x", "on"),
        Cmd(Op::ToggleActive, planet, "y", "on"),
        Cmd(Op::SendMessageSTR, planet, "Bye", "", "End"),
        Cmd(Op::SendMessageINT, planet, "Count", "3"),
        Cmd(Op::PlayAnimation, planet, "Spin", "1"),
    }, steps);
    // Index 1 is the Select command in the list above, so the index has to follow if that list
    // changes. The object set here becomes the camera target, not the planet that receives the
    // message.
    steps->FindChild("Step - all")->GetComponent<StepObjectBehavior>()->Behaviours[1].interactingObject = eng::Ref(camTarget);
    converter->LetItBe();
    eng::SceneObject* h = Holder("all");
    ASSERT_TRUE(h);
    // The plain message is the first command but its set-up is next to last, which shows the order
    // is by kind.
    EXPECT_EQ(Setups(h), (Names{"SSActivateGOs", "SSDeactivateGOs", "SSHighlightMObjs", "SSShowCut",
                                "SSShowTransparency", "SSMOToggleAct", "SSAnimator", "SSSendMessage",
                                "SSSetCameraTarget"}));
    // The planet is switched on by two commands but listed once.
    EXPECT_EQ(h->GetComponent<SSActivateGOs>()->objectsToActivate.size(), 1u);
    EXPECT_EQ(h->GetComponent<SSDeactivateGOs>()->objectsToDeactivate[0].get(), other);
    const auto& hl = h->GetComponent<SSHighlightMObjs>()->highlights;
    ASSERT_EQ(hl.size(), 2u);
    EXPECT_EQ(hl[0].highlightable.get(), other);  // the later colour, in the place of the first
    EXPECT_EQ(hl[0].color, eng::Color(0, 0, 1, 1));
    // Six hex digits carry no alpha, so it is filled in as 1.
    EXPECT_EQ(hl[1].color, eng::Color(0, 1, 0, 1));
    EXPECT_EQ(h->GetComponent<SSShowCut>()->CuttedObjects[0].get(), cut);
    EXPECT_EQ(h->GetComponent<SSShowTransparency>()->Transparencies[0].get(), fade);
    // The repeated Show on one object is also merged.
    EXPECT_EQ(h->GetComponent<SSMOToggleAct>()->mots.size(), 1u);
    EXPECT_EQ(h->GetComponent<SSMOToggleAct>()->mots[0].get(), parts);
    const auto& an = h->GetComponent<SSAnimator>()->animators;
    // PlayAnimation sent as a message is not kept as a message: the Start and End ones for the
    // planet share one record, as its enter and exit animations.
    ASSERT_EQ(an.size(), 1u);
    EXPECT_EQ(an[0].target.get(), planet->GetComponent<eng::Animator>());
    EXPECT_EQ(an[0].enter, "Spin");
    EXPECT_EQ(an[0].exit, "Idle");
    auto* m = h->GetComponent<SSSendMessage>();
    // Only Hello and Bye reach the message set-up. The integer message Count and the Unhighlight
    // at the end do not appear in it.
    EXPECT_EQ(m->sendOnEnter, "Hello");
    EXPECT_EQ(m->onEnterParamenter, "there");
    EXPECT_EQ(m->sendOnExit, "Bye");
    EXPECT_EQ(h->GetComponent<SSSetCameraTarget>()->target.get(), camTarget);
}

// A second run adds second holders and definitions; the manager keeps the first of each.
TEST_F(ConverterTest, SecondRun) {
    Step("moons", {Cmd(Op::ToggleActive, planet, "", "on")}, steps);
    converter->LetItBe();
    eng::SceneObject* first = Holder("moons");
    // Drops what the first run logged, so the warning checked below belongs to the second.
    log.Clear();
    converter->LetItBe();
    EXPECT_EQ(Definitions("moons"), 2);
    EXPECT_EQ(manager->gameObject()->childCount(), 2u);
    EXPECT_TRUE(log.Contains("Step setup defined twice for ID: moons"));
    EXPECT_EQ(manager->HoldersOf("moons"), (std::vector<eng::Ref<eng::SceneObject>>{eng::Ref(first)}));
    // Selecting the step has to switch the planet back on, which shows that the step still works
    // with two definitions.
    planet->SetActive(false);
    StepSetupManager::SelectStep("moons");
    EXPECT_TRUE(planet->activeSelf());
}

// Only active step objects convert; the converter itself, the camera guides, objects without
// commands and names that leave no step id are left out.
TEST_F(ConverterTest, WhatIsWalked) {
    // Gives the converter's own object the component that marks a step, so that only the rule
    // about the converter can keep it out.
    converter->gameObject()->AddComponent<StepObjectBehavior>();
    // The fixture adds its own prefix, making the name "Step - Step - twice"; the id "twice" shows
    // that both are removed. The empty command list does not prevent an entry.
    Step("Step - twice", {}, steps);
    Step("hidden", {}, steps)->gameObject()->SetActive(false);
    // A plain group is no step itself, but the walk goes on into its children.
    auto* group = Make("Group", steps);
    Step("nested", {}, group);
    Make("Camera Anchor", group)->AddComponent<StepObjectBehavior>();
    // Nothing is left once the prefix is taken off, so the object is skipped with the "names no
    // step" message.
    Make("Step - ", group)->AddComponent<StepObjectBehavior>();
    Make("Plain", group);
    converter->LetItBe();
    Names ids;
    for (const auto& e : manager->sceneSetup) ids.push_back(e.stepID);
    EXPECT_EQ(ids, (Names{"twice", "nested"}));
    EXPECT_TRUE(log.Contains("names no step"));

    // Without a manager the conversion of a single object only logs a message; the two entries
    // made before stay as they are.
    converter->SSMan = {};
    converter->GiveSSToGO(steps->FindChild("Group/Step - nested"));
    EXPECT_EQ(manager->sceneSetup.size(), 2u);
    EXPECT_TRUE(log.Contains("no step set-up manager set"));
}

}  // namespace
}  // namespace tomo::test
