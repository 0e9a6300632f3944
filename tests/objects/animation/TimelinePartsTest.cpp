/*
 * Checks that the clips of one animation act as a ring of parts: Play starts a part, next and
 * rewind step through them and wrap, and a part that ends leaves the control stopped until Play
 * goes on with the following one. A clip named after a part with VarekAux added is no part of its
 * own but runs along with that part. What the control reports is compared with the enabled clip
 * states, since the two can differ, as after Stop.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/Transform.h"
#include "tests/objects/animation/TimelineFixture.h"

namespace tomo::test {
namespace {

class TimelineParts : public TimelineTest {
protected:
    // Three parts of one second each; the second clip belongs to A, so a step from A has to skip
    // it.
    AnimatorControl* abc() { return Timeline("Model", {{"A"}, {"AVarekAuxGlow"}, {"B"}, {"C"}}); }
};

TEST_F(TimelineParts, StartsPausedWithEverythingStoppedAndNoCurrentPart) {
    auto* object = eng::SceneObject::Create("Model");
    auto* animation = object->AddComponent<eng::Animation>();
    animation->clip = Clip({"A"});
    animation->AddClip(animation->clip, "A");
    // A already runs when the control is added, so an empty Playing afterwards means that the
    // control stopped it.
    animation->Play("A");
    auto* t = object->AddComponent<AnimatorControl>();
    Frames(2);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(Playing(t), "");
    EXPECT_FALSE(animation->playAutomatically);
    EXPECT_EQ(t->currentAnimation(), nullptr);
    EXPECT_FLOAT_EQ(t->GetCurrentAnimationTime(), 0);
}

TEST_F(TimelineParts, PlayStartsTheFirstPartWithItsAuxiliaryClip) {
    auto* t = abc();
    t->Play();
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(t->GetAnimationPlaying(), "A");
    EXPECT_EQ(t->currentAnimation(), State(t, "A"));
    EXPECT_EQ(Playing(t), "A,AVarekAuxGlow");
    // A change of part also ends the auxiliary clip of the part left behind.
    t->PlayAnimationPart("B");
    EXPECT_EQ(Playing(t), "B");
}

TEST_F(TimelineParts, NextAndPreviousWalkThePartsAndWrap) {
    struct Case {
        const char* current;  // "" for none
        const char* next;
        const char* previous;
    };
    // With no current part, next begins at the first part and previous at the last.
    const Case cases[] = {{"", "A", "C"}, {"A", "B", "C"}, {"B", "C", "A"}, {"C", "A", "B"}};
    for (const Case& c : cases)
        for (bool forward : {true, false}) {
            auto* t = abc();
            if (*c.current) t->PlayAnimationPart(c.current);
            if (forward)
                t->StartNextAnimationPart();
            else
                t->RewindAnimation();
            const char* expected = forward ? c.next : c.previous;
            EXPECT_EQ(t->GetAnimationPlaying(), expected) << c.current << (forward ? " next" : " previous");
            EXPECT_TRUE(Anim(t)->IsPlaying(expected)) << c.current;
            EXPECT_TRUE(t->IsPlaying());
            eng::DestroyImmediate(t->gameObject());
        }
}

TEST_F(TimelineParts, AfterAPartEndsPlayGoesOnWithTheNextWrappingToTheFirst) {
    auto* t = Timeline("Model", {{"A"}, {"B"}});
    const char* expected[] = {"A", "B", "A"};
    for (const char* part : expected) {
        t->Play();
        EXPECT_EQ(t->GetAnimationPlaying(), part);
        // Four frames of 0.25 s make up the part's one second, so it ends within this call and the
        // control stops by itself.
        Frames(4, 0.25f);
        EXPECT_FALSE(t->IsPlaying()) << part;
        EXPECT_EQ(Playing(t), "") << part;
    }
}

TEST_F(TimelineParts, OnePartForwardAndRewindStartItJustPastItsBeginning) {
    for (bool forward : {true, false}) {
        // With a single part both directions wrap onto it, and it starts at 0.02 s rather than 0.
        auto* t = Timeline("Model", {{"Only", 2}});
        forward ? t->ForwardAnimation() : t->RewindAnimation();
        EXPECT_EQ(t->GetAnimationPlaying(), "Only");
        EXPECT_FLOAT_EQ(State(t, "Only")->time, 0.02f) << forward;
        eng::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TimelineParts, StopHaltsTheClipsButKeepsThePartAndThePlayingFlag) {
    auto* t = abc();
    t->PlayAnimationPart("B");
    t->Stop();
    EXPECT_EQ(Playing(t), "");
    EXPECT_EQ(t->GetAnimationPlaying(), "B");
    EXPECT_TRUE(t->IsPlaying());
    t->Reload();
    // From B the next part would be C; arriving at A shows that Reload cleared the current part.
    t->StartNextAnimationPart();
    EXPECT_EQ(t->GetAnimationPlaying(), "A");
}

TEST_F(TimelineParts, VelocityScalesEveryStateByTheBaseSpeedAndPauseHoldsThem) {
    auto* t = abc();
    t->defaultAnimationSpeed = 1.5f;
    t->SetAnimationVelocity(2);
    // A state's speed is the base speed times the velocity, 1.5 * 2 = 3, while
    // GetAnimationVelocity gives the 2 without the base.
    EXPECT_FLOAT_EQ(State(t, "AVarekAuxGlow")->speed, 3);
    EXPECT_FLOAT_EQ(t->GetAnimationVelocity(), 2);
    t->Play();
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->GetAnimationVelocity(), 0);
    t->Unpause();
    EXPECT_TRUE(t->IsPlaying());
    // Pause reads as velocity 0, but the former value is kept, so Unpause returns to 2 and not to
    // 1.
    EXPECT_FLOAT_EQ(t->GetAnimationVelocity(), 2);
}

TEST_F(TimelineParts, FindControlerTakesTheNearestOnTheObjectOrAbove) {
    auto* outer = Timeline("Outer", {{"A"}});
    auto* inner = Timeline("Inner", {{"B"}});
    // Both controls are now above the leaf, so the nearer one has to win.
    inner->gameObject()->transform()->SetParent(outer->transform());
    auto* leaf = eng::SceneObject::Create("Leaf", inner->gameObject());
    auto* loose = eng::SceneObject::Create("Loose");
    EXPECT_EQ(AnimatorControl::FindControler(leaf->transform()), inner);
    EXPECT_EQ(AnimatorControl::FindControler(inner->transform()), inner);
    EXPECT_EQ(AnimatorControl::FindControler(outer->transform()), outer);
    EXPECT_EQ(AnimatorControl::FindControler(loose->transform()), nullptr);
    EXPECT_EQ(AnimatorControl::FindControler(nullptr), nullptr);
}

}  // namespace
}  // namespace tomo::test
