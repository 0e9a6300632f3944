/*
 * Plays colour fades in quarter-second frames and checks the colour the renderer shows and when
 * the end message arrives. The fixture puts a red-to-blue fade and a message counter on one
 * object, since the counter sees only messages sent to its own object. Tests change the settings,
 * call Play or Reset, step the frames and compare. The fades with no time to change run on the
 * same fixture with their times as parameters.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "kits/science/effects/ColorFade.h"
#include "tests/kits/science/effects/EffectsFixture.h"

namespace tomo::test {

// Counts the end messages of the fades on its object.
class FadeEndCounter : public eng::Behaviour {
    TOMO_COMPONENT(FadeEndCounter)
    int ends = 0;
    void ColorFadeEnd() { ++ends; }
};

TOMO_REGISTER(FadeEndCounter, eng::Behaviour, methods(ColorFadeEnd))

namespace {

using eng::Color;

constexpr float kStep = 0.25f;  // exact in binary, so the times in the tables are exact

// The timeout of 2 s includes the wait of 0.5 s, so the colour moves for the remaining 1.5 s. In
// steps of kStep that is 2 frames of waiting, 6 of moving and one more for the end message.
class Fade : public EffectsTest {
protected:
    Fade() {
        obj = Drawn("Fading");
        fade = obj->AddComponent<ColorFade>();
        fade->fromColor = Color::red;
        fade->toColor = Color::blue;
        fade->timeout = 2;
        fade->waitTime = 0.5f;
        counter = obj->AddComponent<FadeEndCounter>();
        Frames(1);  // first frame: the fade finds its renderer
    }
    void Step(int n = 1) { Frames(n, kStep); }

    eng::SceneObject* obj = nullptr;
    ColorFade* fade = nullptr;
    FadeEndCounter* counter = nullptr;
};

struct Sample {
    float time;
    Color color;
};

TEST_F(Fade, HoldsTheStartColourForTheWaitThenMovesLinearlyToTheEndColour) {
    const Color mid = Color::Lerp(Color::red, Color::blue, 0.5f);
    // The blend is (time - 0.5) / 1.5: 0.25 / 1.5 at 0.75 s, 0.75 / 1.5 = 0.5 at 1.25 s, which is
    // mid, and 1 at 2 s.
    const std::vector<Sample> table = {
        {0.25f, Color::red},
        {0.5f, Color::red},
        {0.75f, Color::Lerp(Color::red, Color::blue, 0.25f / 1.5f)},
        {1.25f, mid},
        {1.75f, Color::Lerp(Color::red, Color::blue, 1.25f / 1.5f)},
        {2.0f, Color::blue},
    };
    fade->Play();
    EXPECT_EQ(ColorOf(obj), Color::red);
    float now = 0;
    for (const Sample& s : table) {
        while (now < s.time) {
            Step();
            now += kStep;
        }
        EXPECT_EQ(ColorOf(obj), s.color) << "at " << s.time << " s";
        EXPECT_TRUE(fade->running());
        EXPECT_EQ(counter->ends, 0);
    }
    Step();  // the time is up: the end message comes in the next frame
    EXPECT_FALSE(fade->running());
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(ColorOf(obj), Color::blue);
    Step(4);
    EXPECT_EQ(counter->ends, 1);
}

// Five steps are 1.25 s, halfway through the change, so a Play that merely carried on would leave
// a mixed colour. After the restart runningTime is back at the full timeout.
TEST_F(Fade, PlayRestartsFromTheStartColour) {
    fade->Play();
    Step(5);
    EXPECT_NE(ColorOf(obj), Color::red);
    fade->Play();
    EXPECT_EQ(ColorOf(obj), Color::red);
    EXPECT_FLOAT_EQ(fade->runningTime(), 2);
}

TEST_F(Fade, StopKeepsTheColourAndSendsNoEnd) {
    fade->Play();
    Step(5);
    const Color mid = ColorOf(obj);
    fade->Stop();
    // Only 0.75 s of the fade were left at Stop; 12 steps are 3 s, so a fade still counting would
    // have ended by now.
    Step(12);
    EXPECT_EQ(ColorOf(obj), mid);
    EXPECT_EQ(counter->ends, 0);
}

// The lock on the first fade also holds back its link, which is not locked itself. Both objects
// stay white, the shared material's colour, because a refused Play does not even show the start
// colour.
TEST_F(Fade, ALockedFadeAndItsLinksDoNotPlay) {
    eng::SceneObject* other = Drawn("Linked");
    auto* linked = other->AddComponent<ColorFade>();
    linked->fromColor = Color::green;
    fade->links.push_back(linked);
    fade->Lock();
    fade->Play();
    EXPECT_FALSE(fade->running());
    EXPECT_FALSE(linked->running());
    EXPECT_EQ(ColorOf(obj), Color::white);
    EXPECT_EQ(ColorOf(other), Color::white);
    fade->Unlock();
    fade->Play();
    EXPECT_TRUE(linked->running());
    EXPECT_EQ(ColorOf(other), Color::green);
}

// The links run from fade to second and back, so a Play that followed them without noticing a fade
// already reached would never return.
TEST_F(Fade, LinksThatFormALoopPlayEachFadeOnce) {
    auto* second = Drawn("Second")->AddComponent<ColorFade>();
    fade->links.push_back(second);
    second->links.push_back(fade);
    fade->Play();
    EXPECT_TRUE(fade->running());
    EXPECT_TRUE(second->running());
}

TEST_F(Fade, ResetUnlocksAndShowsTheStartColourOrTheEndColourWhenInverted) {
    for (bool inverted : {false, true}) {
        fade->inverted = inverted;
        fade->Play();
        fade->Lock();
        Step(5);
        fade->Reset();
        EXPECT_FALSE(fade->running());
        EXPECT_FALSE(fade->locked());
        EXPECT_EQ(ColorOf(obj), inverted ? Color::blue : Color::red);
    }
    // inverted is still true here. With autoPlay, Reset goes on to start the fade instead of
    // leaving it stopped.
    fade->autoPlay = true;
    fade->Reset();
    EXPECT_TRUE(fade->running());
}

TEST_F(Fade, EnablingAgainResetsButTheFirstEnableDoesNot) {
    auto* fresh = Drawn("Fresh")->AddComponent<ColorFade>();
    fresh->fromColor = Color::green;
    Frames(1);
    EXPECT_EQ(ColorOf(fresh->gameObject()), Color::white);  // untouched until played or reset
    fade->Play();
    Step(5);
    fade->SetEnabled(false);
    fade->SetEnabled(true);
    EXPECT_FALSE(fade->running());
    EXPECT_EQ(ColorOf(obj), Color::red);
    // Without resetOnEnable the fade, 1.25 s into its 2 s, is still running after being switched
    // off and on.
    fade->resetOnEnable = false;
    fade->Play();
    Step(5);
    fade->SetEnabled(false);
    fade->SetEnabled(true);
    EXPECT_TRUE(fade->running());
}

TEST_F(Fade, AutoPlayStartsOnTheFirstFrame) {
    auto* fresh = Drawn("Auto")->AddComponent<ColorFade>();
    fresh->autoPlay = true;
    fresh->fromColor = Color::green;
    fresh->waitTime = 0.5f;
    Frames(1);
    EXPECT_TRUE(fresh->running());
    EXPECT_EQ(ColorOf(fresh->gameObject()), Color::green);
}

// The faded object ends up with a material of its own: it is red while shared, and the neighbour
// still drawing with it, stay white.
TEST_F(Fade, TheSharedMaterialAndItsOtherUsersKeepTheirColour) {
    eng::SceneObject* neighbour = Drawn("Neighbour");
    fade->Play();
    Step(6);
    fade->Stop();
    fade->Reset();
    EXPECT_EQ(ColorOf(obj), Color::red);
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(ColorOf(neighbour), Color::white);
    EXPECT_EQ(neighbour->GetComponent<eng::Renderer>()->sharedMaterial(), shared);
}

// Fades with no time to change end at their end colour instead of dividing by zero.
struct Degenerate {
    float timeout, waitTime;
    int framesToEnd;  // frames of kStep after Play until the end message
};

class DegenerateFade : public Fade, public ::testing::WithParamInterface<Degenerate> {};

TEST_P(DegenerateFade, EndsAtTheEndColourWithoutNonNumbers) {
    fade->timeout = GetParam().timeout;
    fade->waitTime = GetParam().waitTime;
    fade->Play();
    for (int i = 1; i < GetParam().framesToEnd; ++i) {
        Step();
        const Color c = ColorOf(obj);
        EXPECT_FALSE(std::isnan(c.r) || std::isnan(c.b)) << "frame " << i;
        EXPECT_EQ(counter->ends, 0);
    }
    Step();
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(ColorOf(obj), Color::blue);
}

// The end message comes one frame after the timeout is used up: 0 s gives 1 frame, 1 s gives 4 + 1
// = 5 and 0.5 s gives 2 + 1 = 3. A wait of 3 s does not lengthen a fade of 1 s.
INSTANTIATE_TEST_SUITE_P(NoFadeTime, DegenerateFade,
                         ::testing::Values(Degenerate{0, 0, 1}, Degenerate{1, 1, 5}, Degenerate{1, 3, 5},
                                           Degenerate{0.5f, 0.5f, 3}));

TEST_F(Fade, AWaitAsLongAsTheFadeHoldsTheStartColourUntilTheTimeIsUp) {
    fade->timeout = 1;
    fade->waitTime = 1;
    fade->Play();
    Step(3);
    EXPECT_EQ(ColorOf(obj), Color::red);
    Step();
    EXPECT_EQ(ColorOf(obj), Color::blue);
}

}  // namespace
}  // namespace tomo::test
