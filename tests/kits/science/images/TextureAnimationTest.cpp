/*
 * Runs the texture components on a board object and checks which image, offset or colour reaches
 * its material. The fixture supplies the board, a shared material and four 1x1 images; tests add a
 * component, set its fields and then run engine frames or call its step directly. Fields are set
 * before the first frame because starting uses them, for example to sort or to begin playing.
 * Images are compared by pointer, not by content. The instruction tests leave the board aside and
 * run a TextureParameter on a plain Material.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/science/images/TextureAnimation.h"
#include "kits/science/images/TextureEffects.h"
#include "kits/science/images/TextureScrolling.h"
#include "kits/science/images/TextureSwitcher.h"
#include "objects/animation/AnimatorControl.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::Texture2D;
using Op = TextureParameter::Instruction;

// Inputs stay text because TextureParameter parses them itself, and their order depends on the
// instruction: operation, property, value for SetAlpha, but slot, property for SetTexture.
TextureParameter Instr(Op op, std::string i1, std::string i2, std::string i3 = "", std::string i4 = "",
                       std::string i5 = "") {
    TextureParameter p;
    p.instruction = op;
    p.input1 = std::move(i1);
    p.input2 = std::move(i2);
    p.input3 = std::move(i3);
    p.input4 = std::move(i4);
    p.input5 = std::move(i5);
    return p;
}

class TextureAnim : public eng::test::EngineTest {
protected:
    TextureAnim() {
        obj = eng::SceneObject::Create("Board");
        renderer = obj->AddComponent<eng::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        for (int i = 0; i < 4; ++i) {
            images.push_back(std::make_shared<Texture2D>(1, 1));
            // Names run against the list order, images[0] being "frame3", so a sort by name has to
            // reverse the list to pass.
            images.back()->name = "frame" + std::to_string(3 - i);
        }
    }
    // Gives the position in the fixture's unsorted list, or -1 if the material shows none of its
    // images. It asks the renderer's own material, since the shared one stays unchanged.
    int Shown() const {
        auto t = renderer->material()->mainTexture();
        for (size_t i = 0; i < images.size(); ++i)
            if (images[i] == t) return static_cast<int>(i);
        return -1;
    }

    std::shared_ptr<eng::Material> shared = std::make_shared<eng::Material>("Unlit/Texture");
    eng::SceneObject* obj = nullptr;
    eng::MeshRenderer* renderer = nullptr;
    std::vector<std::shared_ptr<Texture2D>> images;
};

TEST_F(TextureAnim, PingPongRunsForwardThenBackward) {
    auto* s = obj->AddComponent<TextureSwitcher>();
    s->textures = images;
    s->pingPong = true;
    std::vector<int> frames;
    // Sampling mid-frame keeps float rounding at a frame's edge from tipping the result. Four
    // images make a cycle of eight frames with the end images doubled: k = 4 gives 3 again and k =
    // 8 starts over at 0.
    for (int k = 0; k < 12; ++k) frames.push_back(s->FrameAt((k + 0.5f) / 12));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3}));
    s->Step(5.5f / 12);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(shared->mainTexture(), nullptr);  // the renderer's own copy changes
}

TEST_F(TextureAnim, WithoutRepeatTheLastImageStays) {
    auto* s = obj->AddComponent<TextureSwitcher>();
    s->textures = images;
    s->repeat = false;
    s->Step(3.5f / 12);
    EXPECT_EQ(Shown(), 3);
    s->Step(4.5f / 12);  // past n / framesPerSecond
    EXPECT_EQ(Shown(), 3);
    // Past the end the two calls differ: FrameAt reports -1 for frame 4 of 4, while Step leaves
    // image 3 on the material.
    EXPECT_EQ(s->FrameAt(4.5f / 12), -1);
    s->pingPong = true;
    // A single ping-pong pass lasts 2 * 4 = 8 frames, so frame 7 is the first image again and
    // frame 8 is past the end.
    EXPECT_EQ(s->FrameAt(7.5f / 12), 0);
    EXPECT_EQ(s->FrameAt(8.5f / 12), -1);
}

TEST_F(TextureAnim, SwitcherPlaysByGameTimeAndSortsByName) {
    auto* s = obj->AddComponent<TextureSwitcher>();
    s->textures = images;
    s->sortAutomatically = true;
    Frames(1, 0.25f);  // first frame: sorted, names frame3..frame0 become frame0..frame3
    EXPECT_EQ(s->textures.front(), images.back());
    Frames(1, 0.25f);  // game time 0.5 s: frame 6 % 4 = 2
    EXPECT_EQ(s->shownFrame(), 2);
    EXPECT_EQ(renderer->material()->mainTexture(), s->textures[2]);
}

// A timeline of one 2 s part at 30 frames per second (60 frames) on the board's parent; the
// flipbook is set to its frames 15 and 30: it starts at 0.5 s and runs for 1 s, to 1.5 s.
TEST_F(TextureAnim, AnimatorFollowsTheTimelineFromStartTimeToStartPlusEndTime) {
    eng::SceneObject* model = eng::SceneObject::Create("Model");
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Run";
    clip->frameRate = 30;
    clip->SetLength(2);
    clip->SetCurve("", "Transform", "localPosition.x", eng::AnimationCurve::Linear(0, 0, 2, 1));
    model->AddComponent<eng::Animation>()->AddClip(clip, "Run");
    auto* timeline = model->AddComponent<AnimatorControl>();
    obj->transform()->SetParent(model->transform());
    auto* a = obj->AddComponent<TextureAnimator>();
    a->textures = images;
    a->framesPerSecond = 4;
    a->startTime = 15;
    a->endTime = 30;
    Frames(1, 0);
    ASSERT_EQ(a->animatorControl.get(), timeline);  // found on the parent
    EXPECT_FLOAT_EQ(a->sTime(), 0.5f);
    EXPECT_FLOAT_EQ(a->eTime(), 1.0f);
    // Timeline seconds -> image shown (before the start nothing shows; past the end the last stays).
    const std::vector<std::pair<float, int>> table = {{0.3f, -1}, {0.6f, 0}, {0.9f, 1}, {1.2f, 2}, {1.45f, 3},
                                                      {1.7f, 3}, {1.1f, 2}};
    // Between start and end the image is (seconds - 0.5) * 4 cut to a whole number: 0.9 s gives
    // 1.6, so image 1. The last row jumps back from 1.7 s to 1.1 s, so counting upwards would not
    // be enough.
    for (auto [seconds, image] : table) {
        timeline->PlayAnimationAtNormalizedTime(seconds / 2);
        ASSERT_NEAR(timeline->GetCurrentAnimationTime(), seconds, 1e-3f);
        // Called by hand, because a whole engine frame could also move the timeline off the
        // position just checked.
        a->Step();
        EXPECT_EQ(a->shownFrame(), image) << seconds << " s";
    }
    EXPECT_EQ(Shown(), 2);
}

// Frames of a quarter second (the engine caps a frame's time at a third of a second).
TEST_F(TextureAnim, TimedImagesShowUntilTheirEndAndLoop) {
    auto* a = obj->AddComponent<TextureAnimation>();
    // The number is the time at which the image ends, not its duration: 1, 2 and 4 s. The last end
    // is the loop's length.
    for (int i = 0; i < 3; ++i) a->steps.push_back({images[i], i == 2 ? 4.0f : i + 1.0f});
    a->autoPlay = true;
    a->loop = true;
    Frames(1, 0);  // start: image 0, playing
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(a->totalTime(), 4);
    // Rows pair quarter seconds since the start with the expected image. At an end time the next
    // image already shows: 4 quarters give image 1. 18 quarters are 4.5 s, which wraps to 0.5 s
    // and image 0.
    const std::vector<std::pair<int, int>> table = {{2, 0}, {4, 1}, {6, 1}, {10, 2}, {14, 2}, {18, 0}};
    int quarters = 0;
    for (auto [at, image] : table) {
        Frames(at - quarters, 0.25f);
        quarters = at;
        EXPECT_EQ(Shown(), image) << at / 4.0f << " s";
    }
}

TEST_F(TextureAnim, RelativeTimesAddUpAndWithoutLoopPlayingStops) {
    auto* a = obj->AddComponent<TextureAnimation>();
    // Taken as durations, 1, 1 and 2 end at 1, 2 and 4 s; taken as end times they would total only
    // 2.
    a->steps = {{images[0], 1}, {images[1], 1}, {images[2], 2}};
    a->relativeTime = true;
    a->autoPlay = true;
    Frames(1, 0);
    EXPECT_EQ(a->totalTime(), 4);
    Frames(10, 0.25f);
    EXPECT_EQ(Shown(), 2);
    Frames(8, 0.25f);
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(Shown(), 2);
}

TEST_F(TextureAnim, AnimationWithoutStepsRemovesItself) {
    obj->AddComponent<TextureAnimation>();
    Frames(2);
    EXPECT_EQ(obj->GetComponent<TextureAnimation>(), nullptr);
}

TEST_F(TextureAnim, OffsetsScrollAndWrap) {
    auto* panner = obj->AddComponent<TexturePannerAnimator>();
    // The amounts are added once per frame whatever its length, whereas SlideTextureOffset below
    // scales with time: 1.25 s * 2 = 2.5.
    panner->textures = {{"_MainTex", 0.75f, -0.5f, true}};
    Frames(2);
    const eng::Vector2 o = renderer->material()->mainTextureOffset();
    EXPECT_FLOAT_EQ(o.x, 0.5f);   // 1.5 taken modulo 1
    EXPECT_FLOAT_EQ(o.y, -1.0f);  // negatives are not wrapped

    auto* other = eng::SceneObject::Create("Belt");
    other->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(shared);
    auto* slide = other->AddComponent<SlideTextureOffset>();
    slide->factor = 2;
    Frames(5, 0.25f);  // 2.5 taken modulo 2
    EXPECT_NEAR(other->GetComponent<eng::Renderer>()->material()->mainTextureOffset().y, 0.5f, 1e-5f);
}

TEST_F(TextureAnim, InstructionsReadTrimmedLowerCaseInputsAndWrap) {
    eng::Material m("Standard");
    TextureParameter p;
    p.instruction = TextureParameter::Instruction::Panner;
    p.input1 = "  XY ";
    p.input2 = "_MainTex";
    p.input3 = "0.25";
    p.input4 = "1.5";
    p.Execute(m);
    EXPECT_FLOAT_EQ(m.mainTextureOffset().x, 0.25f);
    EXPECT_FLOAT_EQ(m.mainTextureOffset().y, 0.5f);

    m.SetColor("_Color", eng::Color{0.2f, 0.4f, 0.6f, 0.8f});
    // 0.8 + 0.5 = 1.3 wraps to 0.3 instead of being held at 1.
    TextureParameter alpha = Instr(Op::SetAlpha, "add", "_Color", "0.5");
    alpha.Execute(m);
    EXPECT_NEAR(m.GetColor("_Color").a, 0.3f, 1e-5f);
    // The inputs scale red, green and blue; alpha has none and keeps the 0.3 from the step before.
    TextureParameter colour = Instr(Op::SetColor, "Multiply", "_Color", "2", "0.5", "1");
    colour.Execute(m);
    EXPECT_EQ(m.GetColor("_Color"), (eng::Color{0.4f, 0.2f, 0.6f, 0.3f}));
}

TEST_F(TextureAnim, BadInstructionsAreLoggedAndChangeNothing) {
    eng::Material m("Standard");
    m.SetColor("_Color", eng::Color::white);
    TextureParameter comma = Instr(Op::SetAlpha, "setto", "_Color", "0,5");
    comma.Execute(m);
    EXPECT_EQ(m.GetColor("_Color"), eng::Color::white);
    EXPECT_TRUE(log.Contains("\"0,5\" is not a number"));

    TextureParameter slot = Instr(Op::SetTexture, "2", "_MainTex");
    slot.textures = {images[0]};
    slot.Execute(m);
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_TRUE(log.Contains("texture slot 2 is not in the list of 1"));

    TextureParameter axis = Instr(Op::Panner, "z", "_MainTex", "1");
    axis.Execute(m);
    EXPECT_TRUE(log.Contains("Invalid Operation"));
    TextureParameter empty = Instr(Op::SetTexture, "", "_MainTex");
    empty.Execute(m);
    EXPECT_TRUE(log.Contains(" add the equivalent texture array slot to input 1 "));
}

TEST_F(TextureAnim, EffectsRunOnACopyAndReloadReplacesTheRepetition) {
    auto* fx = obj->AddComponent<TextureEffects>();
    fx->TargetSelf();
    fx->functions = {Instr(Op::Panner, "x", "_MainTex", "0.01")};
    fx->isFramed = true;
    fx->FramesPerSecond = 0;  // guarded: every 0.03 s
    EXPECT_FLOAT_EQ(fx->Interval(), 0.03f);
    fx->FramesPerSecond = 9.9f;  // every 0.1 s
    Frames(1, 0.05f);            // start: runs at once
    auto first = fx->appliedMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, shared);
    EXPECT_EQ(renderer->sharedMaterial(), first);
    // One run at the start and two more in these 0.2 s make 3 * 0.01 = 0.03.
    Frames(4, 0.05f);
    const float after = first->mainTextureOffset().x;
    EXPECT_NEAR(after, 0.03f, 1e-5f);
    // The new copy begins at the offset already reached and its functions also run at once, so
    // four more frames take it from 0.03 to 0.06. A repetition left running would show up as
    // movement in the first copy.
    fx->Reload();
    auto second = fx->appliedMaterial();
    EXPECT_NE(second, first);
    Frames(4, 0.05f);
    EXPECT_FLOAT_EQ(first->mainTextureOffset().x, after);  // the earlier repetition stopped
    EXPECT_NEAR(second->mainTextureOffset().x, after + 0.03f, 1e-5f);
}

}  // namespace
}  // namespace tomo::test
