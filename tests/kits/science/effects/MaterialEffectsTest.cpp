/*
 * Runs four material effects for a few frames and reads the result from the object's renderer:
 * setting a colour, blinking between two colours, moving the alpha up and down, and shifting the
 * render queue. Settings are made before the first frame, as that is when the colour is set and
 * the queue shifted. Several tests also read the shared material, which has to keep its old values
 * while the object's own look changes.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "kits/science/effects/AlterMaterialRenderQueue.h"
#include "kits/science/effects/AnimateMaterial.h"
#include "kits/science/effects/BlinkerScript.h"
#include "kits/science/effects/ColorSet.h"
#include "tests/kits/science/effects/EffectsFixture.h"

namespace tomo::test {
namespace {

using eng::Color;

// ColorSet

struct SetCase {
    bool alphaOnly;
    Color expected;
};

class SetColour : public EffectsTest, public ::testing::WithParamInterface<SetCase> {};

// Starting from opaque red, the alpha-only case keeps red and takes just the 0.3, giving {1, 0, 0,
// 0.3}; the other case takes the whole target. The shared material stays red in both.
TEST_P(SetColour, ReplacesTheColourOrOnlyItsAlphaOnTheFirstFrame) {
    shared->SetColor(Color::red);
    eng::SceneObject* o = Drawn("Set");
    auto* set = o->AddComponent<ColorSet>();
    set->targetColor = {0, 0, 1, 0.3f};
    set->alphaOnly = GetParam().alphaOnly;
    Frames(1);
    EXPECT_EQ(ColorOf(o), GetParam().expected);
    EXPECT_EQ(shared->color(), Color::red);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetColour,
                         ::testing::Values(SetCase{false, Color{0, 0, 1, 0.3f}}, SetCase{true, Color{1, 0, 0, 0.3f}}));

TEST_F(EffectsTest, ColorSetWaitsWithoutAutoSetAndSetsAgainWhenEnabledWithOnEnable) {
    eng::SceneObject* o = Drawn("Set");
    auto* set = o->AddComponent<ColorSet>();
    set->targetColor = Color::green;
    set->autoSet = false;
    set->onEnable = true;
    Frames(1);
    EXPECT_EQ(ColorOf(o), Color::white);
    // The colour is set during the enabling itself; no frame passes before the check.
    set->SetEnabled(false);
    set->SetEnabled(true);
    EXPECT_EQ(ColorOf(o), Color::green);
}

// BlinkerScript: one physics step per frame of a quarter second, so the step times are exact.

class Blinker : public EffectsTest {
protected:
    Blinker() {
        eng::Time::SetFixedDeltaTime(0.25f);
        obj = Drawn("Blinker");
        blink = obj->AddComponent<BlinkerScript>();
        blink->startColor = Color::black;
        blink->endColor = Color::white;
    }
    static Color Grey(float v) { return {v, v, v, 1}; }
    eng::SceneObject* obj = nullptr;
    BlinkerScript* blink = nullptr;
};

// The grey is 0 at the end of each period and 1 in its middle, with a period of 1 s: 0.5 s gives
// 1, 0.75 s gives 0.5, 1 s gives 0, and 1.5 s is back at 1.
TEST_F(Blinker, FollowsATriangleOverEachPeriod) {
    Frames(1, 0.25f);  // physics steps begin after the first frame's start
    const std::vector<float> expected = {1, 0.5f, 0, 0.5f, 1, 0.5f};  // at 0.5, 0.75, ... 1.75 s
    for (size_t i = 0; i < expected.size(); ++i) {
        Frames(1, 0.25f);
        EXPECT_EQ(ColorOf(obj), Grey(expected[i])) << "step " << i + 1;
    }
    EXPECT_EQ(blink->blinks(), 0);  // without a limit nothing is counted
}

// A step rarely falls exactly on a period's end, so one just before it has to count: the step at 1
// s counts for the end at 1.015625 s. From then on the colour is frozen, though four more steps
// pass.
TEST_F(Blinker, StopsOnceTheLimitOfPeriodEndsIsCounted) {
    blink->period = 1.015625f;  // the step at 1 s lies 1/64 s before the end of the first period
    blink->numberOfBlinks = 1;
    Frames(3, 0.25f);  // steps at 0.5 and 0.75 s (none in the first frame)
    EXPECT_EQ(blink->blinks(), 0);
    Frames(1, 0.25f);
    EXPECT_EQ(blink->blinks(), 1);
    const Color atEnd = ColorOf(obj);
    Frames(4, 0.25f);
    EXPECT_EQ(ColorOf(obj), atEnd);
    blink->SetEnabled(false);
    blink->SetEnabled(true);  // enabling counts from 0 again
    EXPECT_EQ(blink->blinks(), 0);
    Frames(1, 0.25f);
    EXPECT_NE(ColorOf(obj), atEnd);
}

TEST_F(Blinker, APeriodOfZeroLeavesTheColourAlone) {
    blink->period = 0;
    Frames(4, 0.25f);
    EXPECT_EQ(ColorOf(obj), Color::white);
}

// AnimateMaterial

TEST_F(EffectsTest, AnimateMaterialPingPongsTheAlphaBetweenItsLimits) {
    // The limits are given on a scale of 0 to 255 while colours run from 0 to 1, hence the
    // division here and the factor of 255 in the checks.
    shared->SetColor({1, 0, 0, 80 / 255.0f});
    eng::SceneObject* o = Drawn("Pulse");
    auto* anim = o->AddComponent<AnimateMaterial>();
    anim->lowerLimit = 64;
    anim->upperLimit = 192;
    anim->transitionTimeMultiplier = 2;  // a sweep of 128/255 in half a second: 32/255 per 1/8 s
    // A first frame of no length lets the component start without moving the alpha from 80.
    Frames(1, 0);
    // From 80 the alpha rises by 32 a frame to 176; the next step would reach 208, so it is held
    // at 192 and the direction turns.
    const std::vector<std::pair<float, bool>> table = {{112, false}, {144, false}, {176, false}, {192, true},
                                                       {160, true},  {128, true},  {96, true}};
    for (auto [alpha, falling] : table) {
        Frames(1, 0.125f);
        EXPECT_NEAR(ColorOf(o).a * 255, alpha, 1e-3) << "towards " << alpha;
        EXPECT_EQ(anim->falling(), falling);
        EXPECT_EQ(ColorOf(o).r, 1);
    }
    // The first frame goes from 96 to 64 and is still falling; the second would pass the limit, so
    // it is held at 64 and turns. Had the first one turned already, the second would have shown
    // 96.
    Frames(2, 0.125f);
    EXPECT_NEAR(ColorOf(o).a * 255, 64, 1e-3);
    EXPECT_FALSE(anim->falling());
    EXPECT_NEAR(shared->color().a * 255, 80, 1e-3);
}

TEST_F(EffectsTest, AnimateMaterialWithoutMeshRendererDisablesItself) {
    auto* anim = eng::SceneObject::Create("Bare")->AddComponent<AnimateMaterial>();
    Frames(1);
    EXPECT_FALSE(anim->enabled());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "AnimateMaterial on Bare"));
}

// AlterMaterialRenderQueue

TEST_F(EffectsTest, AHierarchyShiftLeavesObjectsWithTheirOwnComponentToThem) {
    eng::SceneObject* root = Drawn("Root");
    eng::SceneObject* a = Drawn("A", root);
    eng::SceneObject* inner = Drawn("Inner", root);
    eng::SceneObject* below = Drawn("Below", inner);
    eng::SceneObject* hidden = Drawn("Hidden", root);
    hidden->SetActive(false);
    eng::SceneObject* neighbour = Drawn("Neighbour");
    auto* outer = root->AddComponent<AlterMaterialRenderQueue>();
    outer->pushBackInQueueBy = -10;
    outer->applyToHierarchy = true;
    inner->AddComponent<AlterMaterialRenderQueue>()->pushBackInQueueBy = -5;
    Frames(1);
    EXPECT_EQ(QueueOf(root), 1990);
    EXPECT_EQ(QueueOf(a), 1990);
    EXPECT_EQ(QueueOf(hidden), 1990);
    EXPECT_EQ(QueueOf(inner), 1995);
    EXPECT_EQ(QueueOf(below), 1990);
    EXPECT_EQ(QueueOf(neighbour), 2000);
    EXPECT_EQ(shared->renderQueue(), 2000);
}

TEST_F(EffectsTest, APositiveShiftIsRefusedAndTreatedAsZero) {
    eng::SceneObject* o = Drawn("Up");
    auto* q = o->AddComponent<AlterMaterialRenderQueue>();
    q->pushBackInQueueBy = 7;
    Frames(1);
    EXPECT_EQ(q->pushBackInQueueBy, 0);
    EXPECT_EQ(QueueOf(o), 2000);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "PushBack must be negative, otherwise UI will break. Setting to zero."));
}

// Enabling again must not add the shift twice, which would give 1960. The fixed queue replaces the
// shifted value rather than adding to it: 2500, not 2480. A queue set from outside then stays
// until hardSet changes.
TEST_F(EffectsTest, TheShiftIsAppliedOnceAndOnlyAChangedFixedQueueAppliesAgain) {
    eng::SceneObject* o = Drawn("Once");
    auto* q = o->AddComponent<AlterMaterialRenderQueue>();
    q->pushBackInQueueBy = -20;
    Frames(1);
    q->SetEnabled(false);
    q->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(QueueOf(o), 1980);
    q->hardSet = 2500;
    Frames(1);
    EXPECT_EQ(QueueOf(o), 2500);
    o->GetComponent<eng::Renderer>()->sharedMaterials[0]->SetRenderQueue(2100);
    Frames(2);
    EXPECT_EQ(QueueOf(o), 2100);  // the same fixed queue is not applied again
}

TEST_F(EffectsTest, OnlyTheMainMaterialMovesUnlessAllAreAsked) {
    for (bool all : {false, true}) {
        eng::SceneObject* o = Drawn(all ? "All" : "Main");
        o->GetComponent<eng::Renderer>()->sharedMaterials.push_back(std::make_shared<eng::Material>("Standard"));
        auto* q = o->AddComponent<AlterMaterialRenderQueue>();
        q->pushBackInQueueBy = -1;
        q->alterAllMaterial = all;
        Frames(1);
        EXPECT_EQ(QueueOf(o, 0), 1999);
        EXPECT_EQ(QueueOf(o, 1), all ? 1999 : 2000);
    }
}

TEST_F(EffectsTest, TheDeveloperKeyLogsTheQueueOfTheFirstMaterial) {
    eng::Application::SetDevelopmentBuild(true);
    eng::SceneObject* o = Drawn("Keyed");
    o->AddComponent<AlterMaterialRenderQueue>()->hardSet = 3100;
    // This frame applies the fixed queue, so the key press that follows logs 3100 and not the
    // material's first value.
    Frames(1);
    eng::Input::Feed().KeyDown("left shift");
    eng::Input::Feed().KeyDown("a");
    Frames(1);
    // The flag is static and would outlast this test's objects, so it is switched off again here.
    eng::Application::SetDevelopmentBuild(false);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Keyed:3100"));
}

}  // namespace
}  // namespace tomo::test
