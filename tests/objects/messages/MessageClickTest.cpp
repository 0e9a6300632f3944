/*
 * Checks click-driven animation and the terminal senders, mostly with pointer presses on a cube.
 * In the animator tests a click reaches ClickPlayAnim on the cube, which controls a state on a
 * separate model: the first click starts it and the mode decides what the second does. In the
 * terminal test a click on a shared hitbox makes the senders pass their messages through a
 * MessageTerminal to its targets. The last test only fills hitboxes from child colliders.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "objects/messages/buttons/ClickPlayAnim.h"
#include "objects/messages/terminals/SendMessageToTerminal.h"
#include "objects/messages/terminals/SendNameToTerminal.h"
#include "tests/objects/messages/MessageFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;
using Second = ClickPlayAnim::SecondClick;

// One state whose clip moves x from 0 to 10 over 2 s, so both time and pose show where playback
// stands.
const char* kSlide = R"({
  "clips": {"Slide": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 10]]}]}},
  "layers": [{"name": "Base Layer", "default": "Slide", "states": [{"name": "Slide", "clip": "Slide"}]}]
})";

struct ClickCase {
    Second mode;
    float speedAfterSecond;
    bool startAfterSecond;  // at the clip's start right after the second click (else where it was)
    bool startAfterThird;   // ... and after the third
};

class MessageClickPlay : public MessageTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    void SetUp() override {
        cube = PointerScene();
        // The animated model is another object, so the clicked cube stays under the pointer.
        model = eng::SceneObject::Create("Model");
        animator = model->AddComponent<eng::Animator>();
        animator->controller = eng::AnimatorController::FromText(kSlide, "slide.ctrl.json");
        play = cube->AddComponent<ClickPlayAnim>();
        play->stateName = "Slide";
        play->targetAnimator = animator;
        Frames(1);
    }
    float Norm() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    // A click, then the pose applied at once.
    void Click() {
        Tap();
        animator->Advance(0);
    }
    eng::SceneObject* cube = nullptr;
    eng::SceneObject* model = nullptr;
    eng::Animator* animator = nullptr;
    ClickPlayAnim* play = nullptr;
};

TEST_P(MessageClickPlay, SecondAndThirdClicksFollowTheMode) {
    play->toDoOnSecondClick = GetParam().mode;
    EXPECT_EQ(animator->speed, 0);  // held until the first click
    Click();
    EXPECT_EQ(animator->speed, 1);
    Frames(2, 0.25f);  // a quarter of the clip
    Click();
    EXPECT_EQ(animator->speed, GetParam().speedAfterSecond);
    // Tap itself runs two frames, so a clip put back to its start may have moved on slightly; 0.02
    // of the 2 s clip allows for 0.04 s.
    EXPECT_EQ(Norm() < 0.02f, GetParam().startAfterSecond) << Norm();
    Click();
    EXPECT_EQ(animator->speed, 1);
    EXPECT_EQ(Norm() < 0.02f, GetParam().startAfterThird) << Norm();
}

// With restart the second click plays again from the start; rewind goes there but waits for the
// third click; pausePlay stops in place, yet its third click also plays from the start; none lets
// the clip run on through both.
INSTANTIATE_TEST_SUITE_P(Modes, MessageClickPlay,
                         ::testing::Values(ClickCase{Second::restart, 1, true, true},
                                           ClickCase{Second::rewind, 0, true, true},
                                           ClickCase{Second::pausePlay, 0, false, true},
                                           ClickCase{Second::none, 1, false, false}));

TEST_F(MessageClickPlay, RewindReturnsToTheFirstPose) {
    play->toDoOnSecondClick = Second::rewind;
    Click();
    Frames(2, 0.25f);
    EXPECT_GT(model->transform()->localPosition().x, 1);
    Click();
    // The pose must still be the first one after 0.75 s more, which shows that rewinding also
    // stops the clip.
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(model->transform()->localPosition().x, 0);
}

// The pointer leaves the object between the clicks and comes back before pressing, as a hand does.
TEST_F(MessageClickPlay, ClicksHalfASecondApartWithThePointerAwayBetweenAreEachHeard) {
    play->toDoOnSecondClick = Second::rewind;
    auto clickAfterVisitingElsewhere = [&] {
        eng::Input::Feed().PointerMove({100, 100});
        Frames(15);
        eng::Input::Feed().PointerMove({640, 360});
        Frames(1);
        Click();
    };
    std::vector<float> speeds;
    for (int i = 0; i < 3; ++i) {
        clickAfterVisitingElsewhere();
        speeds.push_back(animator->speed);
        Frames(14);  // the next click 0.5 s after this one
    }
    EXPECT_EQ(speeds, (std::vector<float>{1, 0, 1}));
    // The third click comes over a second after the first, so a clip still running from there
    // would be past the middle of its 2 s.
    EXPECT_LT(Norm(), 0.5f);  // played again from the start, not run on from the first click
}

TEST_F(MessageClickPlay, PausingAtTheEndPutsTheStateBackAtItsStart) {
    play->toDoOnSecondClick = Second::pausePlay;
    Click();
    Frames(10, 0.25f);  // past the end of the clip
    Click();
    EXPECT_EQ(animator->speed, 0);
    // 10 frames of 0.25 s are 2.5 s, beyond the 2 s clip. A pause in mid-clip keeps its place, but
    // here nothing is left to play, so the state returns to 0.
    EXPECT_NEAR(Norm(), 0, 1e-4f);
}

TEST_F(MessageTest, TerminalsSendOnAShortClickOnTheirHitboxes) {
    eng::SceneObject* cube = PointerScene();
    MessageRecorder* r = Recorder();
    auto* terminal = eng::SceneObject::Create("Terminal")->AddComponent<MessageTerminal>();
    terminal->targets = {r->gameObject()};
    auto* byText = Sleeping<SendMessageToTerminal>("TextSender");
    byText->method = "Take";
    byText->message = "hi";
    byText->targetTerminal = terminal;
    byText->hitbox = cube->GetComponent<eng::Collider>();
    auto* byName = Sleeping<SendNameToTerminal>("NameSender");
    byName->method = "Take2";
    byName->targetTerminal = terminal;
    byName->hitboxes = {cube->GetComponent<eng::Collider>()};
    // This sender has no hitbox, so the tap must not make it send: no Ping appears in the calls.
    auto* unboxed = Sleeping<SendMessageToTerminal>("NoHitbox");
    unboxed->method = "Ping";
    unboxed->targetTerminal = terminal;
    Wake(byText);
    Wake(byName);
    Wake(unboxed);
    Frames(1);
    Tap();
    // One tap serves both senders since they share the cube's collider. The calls come in the
    // order the senders were created and woken, and the second value is the name of the sender's
    // own object.
    EXPECT_EQ(r->calls, (Calls{"Take(string hi)", "Take2(string NameSender)"}));
}

TEST_F(MessageTest, ColliderSearchesFillTheHitboxes) {
    auto* parent = eng::SceneObject::Create("Parent");
    auto* a = eng::CreatePrimitive(eng::PrimitiveType::Cube, parent);
    auto* b = eng::CreatePrimitive(eng::PrimitiveType::Sphere, parent);
    auto* toText = parent->AddComponent<SendMessageToTerminal>();
    auto* toName = parent->AddComponent<SendNameToTerminal>();
    toText->GetColliderInChildren();
    toName->GetColliderInChildren();
    // SendMessageToTerminal holds one hitbox and takes the first child's collider;
    // SendNameToTerminal takes both, in child order.
    EXPECT_EQ(toText->hitbox.get(), a->GetComponent<eng::Collider>());
    ASSERT_EQ(toName->hitboxes.size(), 2u);
    EXPECT_EQ(toName->hitboxes[1].get(), b->GetComponent<eng::Collider>());
}

}  // namespace
}  // namespace tomo::test
