/*
 * Checks how a timeline drives the one set as its dependent: by seeks, frame by frame, and through
 * pause and stop. Positions are matched as fractions of the whole length, so the 2 s leader and
 * the 4 s follower run at different times. Chains of three and chains that loop back are covered
 * as well.
 */
#include <gtest/gtest.h>

#include "tests/objects/animation/TimelineFixture.h"

namespace tomo::test {
namespace {

class TimelineDependent : public TimelineTest {
protected:
    TimelineDependent() {
        leader = Timeline("Leader", {{"A", 1}, {"B", 1}});
        follower = Timeline("Follower", {{"X", 4}});
        leader->dependent = follower;
    }
    float FollowerTime() { return State(follower, "X")->time; }
    // Counts the chain warnings of one object; the colon after the name keeps a longer name with
    // the same beginning from matching.
    int ChainWarnings(const std::string& object) {
        int n = 0;
        for (const auto& e : log.entries())
            if (e.text.find("dependent chain") != std::string::npos && e.text.find("on " + object + ":") != std::string::npos) ++n;
        return n;
    }
    AnimatorControl* leader;
    AnimatorControl* follower;
};

TEST_F(TimelineDependent, ASeekMovesTheDependentToTheSameFraction) {
    leader->PlayAnimationAtNormalizedTime(0.75f);
    EXPECT_EQ(follower->GetAnimationPlaying(), "X");
    // 0.75 of the follower's 4 s is 3 s.
    EXPECT_FLOAT_EQ(FollowerTime(), 3);
}

TEST_F(TimelineDependent, EachFrameTheDependentFollowsWhileTheLeaderPlays) {
    leader->PlayAnimationAtNormalizedTime(0.625f);  // B at 0.25 s
    // The follower is put at the leader's fraction, then both advance by the frame.
    Frames(1, 0.25f);
    // The leader stands at 1.25 of 2 s, or 0.625, which puts the follower at 2.5 s; the frame adds
    // 0.25.
    EXPECT_FLOAT_EQ(FollowerTime(), 2.75f);
    Frames(1, 0.25f);
    // Now the leader is at 1.5 of 2 s: 0.75 gives 3 s, plus 0.25.
    EXPECT_FLOAT_EQ(FollowerTime(), 3.25f);
    leader->Pause();
    EXPECT_FALSE(follower->IsPlaying());
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(FollowerTime(), 3.25f) << "a paused leader drags nothing";
}

TEST_F(TimelineDependent, TheEndOfALeaderPartPausesTheChain) {
    auto* third = Timeline("Third", {{"Y", 4}});
    follower->dependent = third;
    leader->PlayAnimationAtNormalizedTime(0.375f);  // A at 0.75 s
    // This frame takes A to its end at 1 s.
    Frames(1, 0.25f);
    EXPECT_FALSE(leader->IsPlaying());
    EXPECT_FALSE(follower->IsPlaying());
    EXPECT_FALSE(third->IsPlaying());
    EXPECT_EQ(third->GetAnimationPlaying(), "Y") << "the chain was seeked down to the third";
}

TEST_F(TimelineDependent, StopGoesDownTheChainUnpauseDoesNot) {
    leader->PlayAnimationAtNormalizedTime(0.5f);
    leader->Pause();
    leader->Unpause();
    EXPECT_TRUE(leader->IsPlaying());
    // The pause reached the follower, but Unpause() restarts just the leader.
    EXPECT_FALSE(follower->IsPlaying());
    leader->Stop();
    EXPECT_EQ(Playing(leader), "");
    EXPECT_EQ(Playing(follower), "");
}

TEST_F(TimelineDependent, AChainThatLoopsBackIsCutAndReportedOnce) {
    follower->dependent = leader;
    leader->PlayAnimationAtNormalizedTime(0.75f);
    EXPECT_FLOAT_EQ(FollowerTime(), 3);
    // 0.75 of 2 s is 1.5 s, so B stands at 0.5 s.
    EXPECT_FLOAT_EQ(State(leader, "B")->time, 0.5f) << "the leader is not sent back by its follower";
    leader->Pause();
    leader->Stop();
    leader->Play();
    Frames(3, 0.25f);
    leader->PlayAnimationAtNormalizedTime(0.25f);
    // Seek, pause, stop and play all met the loop, yet the log has one line.
    EXPECT_EQ(ChainWarnings("Leader"), 1);
    EXPECT_LE(ChainWarnings("Follower"), 1);

    auto* self = Timeline("Self", {{"S", 1}});
    self->dependent = self;
    self->PlayAnimationAtNormalizedTime(0.5f);
    self->Pause();
    EXPECT_EQ(ChainWarnings("Self"), 1);
}

}  // namespace
}  // namespace tomo::test
