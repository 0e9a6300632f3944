/*
 * Checks what happens when a part reaches its end: it pauses, loops or goes on into the next part.
 * That turns on an end event which the timeline attaches to its own animation state and not to the
 * clip, so timelines can share a clip. Tests advance in fixed frames and count the events with
 * EndCalls().
 */
#include <gtest/gtest.h>

#include "tests/objects/animation/TimelineFixture.h"

namespace tomo::test {
namespace {

using TimelineEnd = TimelineTest;

// Frames of 0.25 s: a part of 1 s ends on the fourth.
constexpr float kStep = 0.25f;

TEST_F(TimelineEnd, ANonLoopingPartPausesAtItsEndAndCountsAsFinished) {
    auto* t = Timeline("Model", {{"A", 1}, {"B", 2}});
    t->PlayAnimationPart("B");
    // The time counts from the start of the whole timeline, so B begins at 1 s, after A. Seven
    // frames later it reads 1 + 1.75 = 2.75.
    EXPECT_FLOAT_EQ(t->GetCurrentAnimationTime(), 1) << "a part just started is at its beginning";
    Frames(7, kStep);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->GetCurrentAnimationTime(), 2.75f);
    Frames(1, kStep);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(Playing(t), "");
    EXPECT_FLOAT_EQ(State(t, "B")->time, 0) << "the animation rewinds a clip that ended";
    // The clip's own time is back at 0, which taken alone would read as 1 s, the beginning of B.
    EXPECT_FLOAT_EQ(t->GetCurrentAnimationTime(), 3) << "a rewound part that ended counts as finished";
}

TEST_F(TimelineEnd, ALoopingPartNeverPauses) {
    // Over 3 s of a 1 s clip the end comes at 1, 2 and 3 s when looping, and at the forward
    // turns (1 and 3 s) when ping-ponging: once each, never at the start.
    struct Case {
        eng::WrapMode wrap;
        int ends;
    };
    for (Case c : {Case{eng::WrapMode::Loop, 3}, Case{eng::WrapMode::PingPong, 2}}) {
        eng::WrapMode wrap = c.wrap;
        // The third value is left at 60 so that the wrap mode can be given after it.
        auto* t = Timeline("Model", {{"Spin", 1, 60, wrap}});
        t->Play();
        for (int frame = 0; frame < 12; ++frame) {
            Frames(1, kStep);
            ASSERT_TRUE(t->IsPlaying()) << static_cast<int>(wrap) << " frame " << frame;
        }
        EXPECT_EQ(EndCalls(t), c.ends) << "the end event still fires at each pass";
        EXPECT_EQ(Playing(t), "Spin");
        eng::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TimelineEnd, WholeRunGoesOnIntoTheNextPartWhichThenPlaysAlone) {
    struct Case {
        bool whole;
        int minFrames, maxFrames;  // until the first pause, parts of 1 s
        const char* pausedIn;
    };
    // The next part may take its first step in the frame the first one ends.
    const Case cases[] = {{false, 4, 4, "A"}, {true, 7, 8, "B"}};
    for (const Case& c : cases) {
        auto* t = Timeline("Model", {{"A", 1}, {"B", 1}, {"C", 1}});
        c.whole ? t->PlayWholeAnimationFromPart("A") : t->PlayAnimationPart("A");
        // The limit of 20 frames ends the loop if a timeline never pauses; the upper bound below
        // then fails.
        int frames = 0;
        while (t->IsPlaying() && frames < 20) Frames(1, kStep), ++frames;
        EXPECT_GE(frames, c.minFrames) << c.whole;
        EXPECT_LE(frames, c.maxFrames) << c.whole;
        EXPECT_EQ(t->GetAnimationPlaying(), c.pausedIn) << c.whole;
        // In a whole run A's end and B's end both fire, and the pause at B's end keeps C from
        // starting.
        EXPECT_EQ(EndCalls(t), c.whole ? 2 : 1);
        eng::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TimelineEnd, RestartingAPartKeepsOneEndEventSoAWholeRunIsNotCut) {
    auto* t = Timeline("Model", {{"A", 1}, {"B", 1}});
    // Each restart attaches an end event again; unless it replaces the earlier one, three would
    // pile up on A.
    for (int i = 0; i < 3; ++i) {
        t->PlayAnimationPart("A");
        Frames(1, kStep);
    }
    t->Stop();
    t->PlayWholeAnimationFromPart("A");
    EXPECT_EQ(State(t, "A")->events().size(), 1u);
    // Four frames bring A to its end, where the run must pass into B; a leftover event would fire
    // here as well and pause it.
    Frames(4, kStep);
    EXPECT_EQ(EndCalls(t), 1);
    EXPECT_EQ(t->GetAnimationPlaying(), "B");
    EXPECT_TRUE(t->IsPlaying()) << "a stale end event paused the next part";
    EXPECT_TRUE(State(t, "A")->clip->events.empty()) << "the shared clip is left alone";
}

TEST_F(TimelineEnd, TheEndEventComesTheFadeTimeEarly) {
    auto* t = Timeline("Model", {{"A", 1}, {"B", 1}});
    t->fadeTime = 0.5f;
    t->PlayAnimationPart("A");
    // With a fade of 0.5 s the event of the 1 s part falls at 0.5 s, which is the second frame and
    // not the fourth.
    Frames(1, kStep);
    EXPECT_TRUE(t->IsPlaying());
    Frames(1, kStep);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(EndCalls(t), 1);
}

TEST_F(TimelineEnd, TimelinesSharingAClipGetOnlyTheirOwnEndEvents) {
    // One clip object goes into all three timelines, so an event added to the clip itself would
    // fire in each of them.
    auto shared = Clip({"A", 1});
    auto* early = Timeline("Early", {shared, Clip({"B", 1})});
    auto* late = Timeline("Late", {shared, Clip({"B", 1})});
    auto* bystander = Timeline("Bystander", {shared});
    early->fadeTime = 0.5f;
    early->PlayAnimationPart("A");
    late->PlayAnimationPart("A");
    Anim(bystander)->Play("A");  // the scene plays the clip without the timeline
    // At 0.5 s the early timeline, with its 0.5 s fade, has ended, while the late one is due at 1
    // s.
    Frames(2, kStep);
    EXPECT_EQ(EndCalls(early), 1);
    EXPECT_EQ(EndCalls(late), 0);
    EXPECT_TRUE(late->IsPlaying());
    Frames(2, kStep);
    // Still 1: the early timeline paused at its end, so the late one's event at 1 s must not reach
    // it.
    EXPECT_EQ(EndCalls(early), 1);
    EXPECT_EQ(EndCalls(late), 1);
    EXPECT_EQ(EndCalls(bystander), 0);
    EXPECT_TRUE(shared->events.empty());
}

TEST_F(TimelineEnd, DelayedPauseHaltsOnTheSecondFrameOf20Ms) {
    auto* t = Timeline("Model", {{"A", 1}});
    t->Play();
    t->DelayedPause();
    Frames(1, 0.02f);
    // The pause is not immediate: one frame of 20 ms still plays and the second one halts it.
    EXPECT_TRUE(t->IsPlaying());
    Frames(1, 0.02f);
    EXPECT_FALSE(t->IsPlaying());
    // Halted by setting the speed to 0, so the state keeps its time, unlike a part that ran to its
    // end and was rewound.
    EXPECT_FLOAT_EQ(State(t, "A")->speed, 0);
    float held = State(t, "A")->time;
    Frames(3, 0.02f);
    EXPECT_FLOAT_EQ(State(t, "A")->time, held);
}

}  // namespace
}  // namespace tomo::test
