/*
 * Checks two behaviours: one that gives an object a translated name for its menu, and one that
 * starts and poses animations. The name tests write a one-message dictionary, attach the behaviour
 * and read the text back out of the menu the object ends up with. The animation tests load a
 * two-state controller from JSON and look at the current state and its normalized time after
 * enabling, messages and direct calls. Order matters in both: parts and fields are set up first,
 * then the object is activated or a frame is run, and then the result is read.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/text/Text.h"
#include "objects/behaviours/MODisplayName.h"
#include "objects/behaviours/MOPlayAnimation.h"
#include "objects/behaviours/MOShowCutted.h"
#include "objects/menus/MOMenuManager.h"
#include "objects/menus/MOVerticalMenuHandler.h"
#include "tests/objects/behaviours/BehaviourFixture.h"

namespace tomo::test {
namespace {

// Only "HEART" has a message here, so any other id stands for a missing translation.
class DisplayName : public BehaviourTest {
protected:
    DisplayName() {
        Resource("Translation/Organs.xml",
                 R"(<messages><message id="HEART"><language>Heart</language></message></messages>)");
    }
    MODisplayName* AddName(const char* id = "HEART") {
        auto* name = eng::test::AddConfigured<MODisplayName>(*model, [&](MODisplayName& c) {
            c.termDictionary = "Organs";
            c.termID = id;
        });
        return name;
    }
    // Follows manager, handler and holder to the text on screen. A missing link, or a handler that
    // is not the vertical kind, gives "<no holder>", so the test fails with a readable mismatch
    // instead of a null dereference.
    std::string HolderName() {
        auto* manager = model->GetComponent<MOMenuManager>();
        auto* handler = manager ? dynamic_cast<MOVerticalMenuHandler*>(manager->handler()) : nullptr;
        if (!handler || !handler->holder()) return "<no holder>";
        return handler->holder()->FindDescendant("ObjectName")->GetComponent<eng::Text>()->text;
    }
};

// Both components sit on the same model, yet each answers for its own id. A missing message gives
// an empty string, not the id.
TEST_F(DisplayName, IsTheTranslationOrEmpty) {
    EXPECT_EQ(AddName()->GetDisplayName(), "Heart");
    EXPECT_EQ(AddName("MISSING")->GetDisplayName(), "");
}

// Either behaviour may be the first to need the menu, so both orders must end with the same title:
// a name added later has to reach a menu that is already there.
TEST_F(DisplayName, TheObjectMenuShowsItWhicheverBehaviourMadeTheMenu) {
    for (bool nameFirst : {true, false}) {
        // A new model for each pass keeps the first pass's components and menu from supplying the
        // name in the second. It is assigned before Child, which attaches to the current model.
        model = eng::SceneObject::Create("Model");
        Child("Inside_Cutted");
        if (nameFirst) AddName();
        model->AddComponent<MOShowCutted>();
        if (!nameFirst) AddName();
        Frames(1);
        EXPECT_EQ(HolderName(), "Heart") << nameFirst;
    }
}

// Nothing else is attached to the model, so a manager found here can only come from the name
// behaviour.
TEST_F(DisplayName, AloneItStillGivesTheObjectItsMenu) {
    AddName();
    Frames(1);
    auto* manager = model->GetComponent<MOMenuManager>();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->isInitialized());
    EXPECT_EQ(HolderName(), "Heart");
}

// Both clips last 2 seconds, so normalized time is seconds divided by 2. "Idle" is the default
// state, so finding "Spin" proves that the player chose it.
const char* kStates = R"({
  "clips": {"Idle": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 0]]}]},
            "Spin": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 2]]}]}},
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Spin", "clip": "Spin"}]}]})";

class PlayAnimation : public BehaviourTest {
protected:
    // An inactive model with an animator and a player set to start with "Spin".
    MOPlayAnimation* Add() {
        // The model stays inactive until the test activates it, so the controller, the starting
        // state and any fields the test changes are in place at the first enable.
        model->SetActive(false);
        animator = model->AddComponent<eng::Animator>();
        animator->controller = eng::AnimatorController::FromText(kStates, "states.ctrl.json");
        auto* player = model->AddComponent<MOPlayAnimation>();
        player->startingState = "Spin";
        return player;
    }
    // Needs Add to have run, because `animator` is null until then. Layer 0 is the controller's
    // only layer.
    eng::AnimatorStateInfo State() const { return animator->GetCurrentAnimatorStateInfo(0); }

    eng::Animator* animator = nullptr;
};

TEST_F(PlayAnimation, EveryEnableRestartsTheStartingState) {
    Add();
    model->SetActive(true);
    EXPECT_EQ(State().name, "Spin");
    EXPECT_NEAR(State().normalizedTime, 0, 1e-5f);
    // 30 frames are half a second at 60 frames a second, and 0.5 / 2 gives 0.25. The tolerance of
    // 0.02 is a little over two frames, each being about 0.008 of the clip.
    Frames(30);
    EXPECT_NEAR(State().normalizedTime, 0.25f, 0.02f);
    // The state has moved on to about 0.25 by now, so reading 0 after the second enable shows a
    // restart and not a resume.
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_EQ(State().name, "Spin");
    EXPECT_NEAR(State().normalizedTime, 0, 1e-5f);
}

TEST_F(PlayAnimation, PlaysByNameAndPosesTheCurrentState) {
    MOPlayAnimation* player = Add();
    // With playAtStart off, enabling leaves the controller in its default state although
    // startingState still says "Spin".
    player->playAtStart = false;
    model->SetActive(true);
    EXPECT_EQ(State().name, "Idle");
    model->SendMessage("PlayAnimation", eng::Value(std::string("Spin")));
    Frames(30);
    // The argument is a percentage of the clip, so 75 becomes 0.75. It replaces the time reached
    // by playing, about 0.25, and keeps the current state.
    player->PlayCurrentAtPoint(75);
    EXPECT_EQ(State().name, "Spin");
    EXPECT_NEAR(State().normalizedTime, 0.75f, 1e-5f);
    player->PlayAnimation("Idle");
    EXPECT_NEAR(State().normalizedTime, 0, 1e-5f);
    player->PlayCurrentAtPoint(50);
    EXPECT_EQ(State().name, "Idle");
    EXPECT_NEAR(State().normalizedTime, 0.5f, 1e-5f);
}

// The player drives the animator it is given while its own object's animator stays in the default
// state. RestartAnimation has to reach the legacy component on that other object, the only one in
// the test.
TEST_F(PlayAnimation, AnotherObjectsAnimatorAndTheLegacyRestart) {
    eng::SceneObject* other = eng::SceneObject::Create("Other");
    auto* otherAnimator = other->AddComponent<eng::Animator>();
    otherAnimator->controller = eng::AnimatorController::FromText(kStates, "states.ctrl.json");
    auto* legacy = other->AddComponent<eng::Animation>();
    legacy->AddClip(eng::AnimationClip::FromText(R"({"curves": [{"property": "localPosition.y", "keys": [[0, 0], [3, 3]]}]})",
                                                 "walk.anim.json"),
                    "Walk");
    // Moved away from 0 so that the restart has something to reset.
    legacy->GetState("Walk")->time = 1.5f;
    MOPlayAnimation* player = Add();
    player->animateSelf = false;
    player->myAnimator = otherAnimator;
    model->SetActive(true);
    EXPECT_EQ(otherAnimator->GetCurrentAnimatorStateInfo(0).name, "Spin");
    EXPECT_EQ(State().name, "Idle");
    player->RestartAnimation("Walk");
    EXPECT_FLOAT_EQ(legacy->GetState("Walk")->time, 0);
}

// The model is active here, so the warning is expected as soon as the component is added, with no
// frame run. The two calls after it have no result to check and must simply return.
TEST_F(PlayAnimation, WithoutAnAnimatorWarns) {
    auto* player = model->AddComponent<MOPlayAnimation>();  // playAtStart with no animator
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "MOPlayAnimation: no animator"));
    player->PlayCurrentAtPoint(10);
    player->RestartAnimation("Walk");
}

}  // namespace
}  // namespace tomo::test
