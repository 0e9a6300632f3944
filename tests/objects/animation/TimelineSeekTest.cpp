/*
 * Checks the arithmetic between a position on the whole timeline and a part with a time inside it.
 * Parts lie end to end in clip order: a seek turns the fraction into seconds of the total length
 * and takes off part lengths until the rest falls inside a part, and the current time adds the
 * lengths back. Auxiliary clips count in the total length but take up no stretch of their own, so
 * a far seek can run past the last part. The last tests cover timelines with no parts or no
 * length.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/objects/animation/TimelineFixture.h"

namespace tomo::test {
namespace {

using TimelineSeek = TimelineTest;

TEST_F(TimelineSeek, LandsInThePartThatHoldsTheFraction) {
    struct Case {
        float fraction;
        const char* part;
        float time;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The total is 4 s, so 0.1 is 0.4 s into Short, and 0.9999 is 3.9996 s, which less the 1 s of
    // Short leaves 2.9996 s in Long. A position on the border belongs to the part that begins
    // there.
    const Case cases[] = {
        {0.25f, "Long", 0},         // 1 s into the timeline is the start of the second part
        {0.5f, "Long", 1},          //
        {0, "Short", 0.004f},       // 0 and below become 0.001
        {-2, "Short", 0.004f},      //
        {nan, "Short", 0.004f},     // NaN is clamped as 0
        {1.5f, "Long", 2.9996f},    // 1 and above become 0.9999
        {0.1f, "Short", 0.4f},
    };
    for (const Case& c : cases) {
        auto* t = Timeline("Model", {{"Short", 1}, {"Long", 3}});
        t->Pause();
        t->PlayAnimationAtNormalizedTime(c.fraction);
        EXPECT_EQ(t->GetAnimationPlaying(), c.part) << c.fraction;
        EXPECT_EQ(Playing(t), c.part) << c.fraction;
        // Taking off part lengths leaves a rounding error, hence a tolerance.
        EXPECT_NEAR(State(t, c.part)->time, c.time, 1e-5f) << c.fraction;
        EXPECT_TRUE(t->IsPlaying()) << "a seek resumes the timeline";
        eng::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TimelineSeek, TotalFramesTruncateEachPart) {
    // 1.5 s at 25 frames is 37.5, cut to 37 for each part before adding, so the sum is 74 and not
    // 75. The auxiliary clip adds 2 s to the time but no frames.
    auto* t = Timeline("Model", {{"A", 1.5f, 25}, {"B", 1.5f, 25}, {"BVarekAuxX", 2, 25}});
    EXPECT_EQ(t->GetTotalAnimationFrames(), 74);
    EXPECT_FLOAT_EQ(t->GetTotalAnimationTime(), 5);
}

TEST_F(TimelineSeek, CurrentTimeCountsThePartsBeforeAndTheClipPosition) {
    struct Case {
        eng::WrapMode wrap;
        float clipTime;
        float expected;  // the first part is 2 s long
    };
    // Second is 1 s long, so looped 1.25 s is 0.25 s in; in ping-pong 1.25 s is on the way back at
    // 0.75 s, and 2.25 s runs forward again at 0.25 s.
    const Case cases[] = {
        {eng::WrapMode::Once, 0.5f, 2.5f},
        {eng::WrapMode::Loop, 1.25f, 2.25f},
        {eng::WrapMode::PingPong, 1.25f, 2.75f},  // the second pass runs backwards
        {eng::WrapMode::PingPong, 2.25f, 2.25f},
    };
    for (const Case& c : cases) {
        auto* t = Timeline("Model", {{"First", 2}, {"Second", 1, 60, c.wrap}});
        t->PlayAnimationPart("Second");
        State(t, "Second")->time = c.clipTime;
        EXPECT_FLOAT_EQ(t->GetCurrentAnimationTime(), c.expected) << c.clipTime;
        // The time is scaled by total frames over total time, 180 over 3 s, so 2.5 s is frame 150.
        EXPECT_FLOAT_EQ(t->GetCurrentAnimationFrame(), c.expected * 180 / 3) << c.clipTime;
        eng::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TimelineSeek, AnAuxiliaryClipPlaysAndSeeksWithItsPartAndLengthensTheTotal) {
    auto* t = Timeline("Model", {{"Intro", 1}, {"IntroVarekAuxSky", 2}, {"Outro", 1}});
    EXPECT_FLOAT_EQ(t->GetTotalAnimationTime(), 4);
    EXPECT_EQ(t->GetTotalAnimationFrames(), 120);
    t->PlayAnimationAtNormalizedTime(0.125f);
    EXPECT_EQ(Playing(t), "Intro,IntroVarekAuxSky");
    EXPECT_FLOAT_EQ(State(t, "Intro")->time, 0.5f);
    EXPECT_FLOAT_EQ(State(t, "IntroVarekAuxSky")->time, 0.5f);
    // 0.375 of 4 s is 1.5 s, which less the 1 s of Intro is 0.5 s into Outro; the auxiliary clip
    // takes no room between them.
    t->PlayAnimationAtNormalizedTime(0.375f);
    EXPECT_EQ(Playing(t), "Outro");
    EXPECT_FLOAT_EQ(State(t, "Outro")->time, 0.5f);
}

TEST_F(TimelineSeek, PastThePartsTheRemainderGoesToTheFirstPart) {
    auto* t = Timeline("Model", {{"Intro", 1}, {"IntroVarekAuxSky", 2}, {"Outro", 1}});
    auto* follower = Timeline("Follower", {{"F", 1}});
    // The follower has no part yet, so an empty name afterwards shows that the seek was not passed
    // on.
    t->dependent = follower;
    t->PlayAnimationAtNormalizedTime(0.75f);  // 3 s: past both parts by 1 s
    EXPECT_EQ(t->GetAnimationPlaying(), "Intro");
    // The remainder, 3 - 1 - 1 = 1 s, is the very end of Intro.
    EXPECT_FLOAT_EQ(State(t, "Intro")->time, 1);
    EXPECT_FLOAT_EQ(State(t, "IntroVarekAuxSky")->time, 0) << "the auxiliary clip is not seeked";
    EXPECT_EQ(follower->GetAnimationPlaying(), "") << "the dependent is not moved";
}

TEST_F(TimelineSeek, NoPartsOrEmptyPartsGiveDefinedValues) {
    struct Case {
        const char* label;
        std::vector<ClipDesc> clips;
        bool withAnimation;
        int frames;
    };
    // Without a part the frame total is 1, also when there is just an auxiliary clip; parts of
    // zero length add up to 0.
    const Case cases[] = {
        {"no animation", {}, false, 1},
        {"no clips", {}, true, 1},
        {"auxiliary only", {{"XVarekAux", 2}}, true, 1},
        {"zero-length parts", {{"A", 0}, {"B", 0}}, true, 0},
    };
    for (const Case& c : cases) {
        AnimatorControl* t;
        if (c.withAnimation) {
            t = Timeline("Model", c.clips);
        } else {
            t = eng::SceneObject::Create("Bare")->AddComponent<AnimatorControl>();
        }
        // With a base speed of 0 the velocity cannot be found by dividing a state's speed by the
        // base, yet it has to stay finite.
        t->defaultAnimationSpeed = 0;
        t->SetAnimationVelocity(1);
        t->PlayAnimationAtNormalizedTime(0.5f);
        t->StartNextAnimationPart();
        t->RewindAnimation();
        t->ForwardAnimation();
        t->Play();
        Frames(2, 0.25f);
        EXPECT_EQ(t->GetTotalAnimationFrames(), c.frames) << c.label;
        for (float v : {t->GetCurrentAnimationTime(), t->GetCurrentAnimationFrame(), t->GetAnimationVelocity(),
                        t->GetTotalAnimationTime()})
            EXPECT_TRUE(std::isfinite(v)) << c.label << " " << v;
        EXPECT_FLOAT_EQ(t->GetCurrentAnimationFrame(), 0) << c.label;
        eng::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TimelineSeek, WithoutAPartEverythingReadsTheDefaults) {
    // The vector type is spelled out because bare braces would fit both Timeline overloads.
    auto* t = Timeline("Model", std::vector<ClipDesc>{});
    EXPECT_FLOAT_EQ(t->GetAnimationVelocity(), 1);
    EXPECT_FLOAT_EQ(t->GetTotalAnimationTime(), 0);
    t->StartNextAnimationPart();
    t->PlayAnimationAtNormalizedTime(0.5f);
    EXPECT_EQ(t->GetAnimationPlaying(), "");
    EXPECT_EQ(t->currentAnimation(), nullptr);
}

}  // namespace
}  // namespace tomo::test
