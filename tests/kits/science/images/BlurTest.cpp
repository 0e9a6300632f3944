/*
 * Checks the blur arithmetic on tiny pictures whose colours encode their coordinates, then the
 * camera components that run such blurs over time. The kernel tests work out the expected colour
 * from the same far picture, so a wrong sample position shows up as a wrong red or blue value. The
 * component tests use cameras with 8 x 8 render targets and advance the engine with Frames,
 * counting photos or composites to pin down when the work happens.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"
#include "kits/science/images/BlurKernels.h"
#include "kits/science/images/CustomBlur.h"
#include "kits/science/images/CustomCompositeBlur.h"
#include "kits/science/images/CustomCompositeCloseBlur.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::Color;
using eng::Texture2D;

const Color kKey{0, 1, 0, 1};  // the mask camera's background

// An 8 x 8 far picture with red x/8 and blue y/8, and a mask whose left half is an object.
std::shared_ptr<Texture2D> Far(int size = 8) {
    auto t = std::make_shared<Texture2D>(size, size);
    // The divisor stays 8 whatever the size, so the 4 x 4 picture only runs from 0 to 3/8 in red
    // and blue.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, Color{x / 8.0f, 0, y / 8.0f, 1});
    return t;
}
std::shared_ptr<Texture2D> Mask() {
    auto t = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, x < 4 ? Color::white : kKey);
    return t;
}

// Equal weights, with a position listed twice counting twice. Alpha is fixed at 1, and an empty
// list gives opaque black without dividing.
Color MeanOf(const Texture2D& t, const std::vector<std::pair<int, int>>& at) {
    Color c{0, 0, 0, 1};
    for (auto [x, y] : at) {
        const Color p = t.GetPixel(x, y);
        c.r += p.r / at.size();
        c.g += p.g / at.size();
        c.b += p.b / at.size();
    }
    return c;
}

// One and a half steps of an 8-bit channel leave room for rounding when a result is stored. Alpha
// is not compared, so the tests check it separately where it matters.
void ExpectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1.5f / 255);
    EXPECT_NEAR(a.g, b.g, 1.5f / 255);
    EXPECT_NEAR(a.b, b.b, 1.5f / 255);
}

TEST(BlurKernels, MaskToleranceIsStrictPerChannel) {
    EXPECT_TRUE(IsMaskBackground({0.04f, 1, 0}, kKey, 0.05f));
    EXPECT_FALSE(IsMaskBackground({0.06f, 1, 0}, kKey, 0.05f));  // an object
    EXPECT_FALSE(IsMaskBackground({0, 0.95f, 0}, kKey, 0.05f));
}

// The mask is an object for x < 4 and background from there on, so (5, 3) is blurred and (2, 3) is
// not. With radius 2 the row window runs from x - 2 to x + 1: pixels 3 to 6 have a mean red of 18
// / 32 = 0.5625. The same rule leaves 2 to 5 as the columns written, so 1 and 6 stay clear.
TEST(BlurKernels, CompositeBlursTheBackgroundByKindAndKeepsObjectsSharp) {
    auto far = Far(), mask = Mask();
    CompositeBlend blend{BlurType::Linear, BlurSection::Far, kKey, 0.05f, 2, false};
    auto linear = blend.MakeTextureBlend(*far, *mask, 2);
    ExpectNear(linear->GetPixel(2, 3), Color::white);  // object: the mask pixel itself
    ExpectNear(linear->GetPixel(5, 3), MeanOf(*far, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}));
    EXPECT_EQ(linear->GetPixel(1, 3).a, 0);  // the border of width a stays clear
    EXPECT_EQ(linear->GetPixel(6, 3).a, 0);

    // The cross adds the column from y - 2 to y + 1 but counts the centre once, which makes seven
    // samples rather than eight.
    blend.blurType = BlurType::Cross;
    auto cross = blend.MakeTextureBlend(*far, *mask, 2);
    ExpectNear(cross->GetPixel(5, 3), MeanOf(*far, {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {5, 1}, {5, 2}, {5, 4}}));

    blend.blurType = BlurType::PixelSkip;  // full size: exact copies of the far picture
    auto skip = blend.MakeTextureBlend(*far, *mask, 2);
    // Pixel arrays are stored row by row, so (x, y) sits at y * 8 + x; here that is (5, 3).
    EXPECT_EQ(skip->GetPixels32()[3 * 8 + 5], far->GetPixels32()[3 * 8 + 5]);
}

// With a far picture half the mask's size, mask coordinates are halved with the remainder dropped:
// (5, 5) reads far (2, 2). Mask pixel (3, 4) reads far (1, 2), and radius 1 averages far columns 0
// and 1, giving red 1/16 and blue 1/4.
TEST(BlurKernels, NearAreaBlursTheObjectsAndHalfSizeFarWritesBlocks) {
    auto far = Far(4), mask = Mask();
    CompositeBlend blend{BlurType::Linear, BlurSection::Near, kKey, 0.05f, 2, false};
    auto out = blend.MakeTextureBlend(*far, *mask, 1);
    ASSERT_EQ(out->width(), 8);  // the mask's size
    // Background: the far picture at half coordinates, sharp.
    ExpectNear(out->GetPixel(5, 5), far->GetPixel(2, 2));
    // Object (2, 4) writes its 2 x 2 block; (3, 4) then overwrites its own entries.
    ExpectNear(out->GetPixel(3, 5), MeanOf(*far, {{0, 2}, {1, 2}}));
}

// Radius 4 on 8 pixels leaves columns 4 up to but not including 4, so nothing is written. A radius
// of 0 is raised to 1, which clears only the outermost ring: (0, 0) stays clear and (1, 1) is
// opaque.
TEST(BlurKernels, OversizeRadiusLeavesTheCompositeClear) {
    CompositeBlend blend;
    auto out = blend.MakeTextureBlend(*Far(), *Mask(), 4);
    for (auto p : out->GetPixels32()) EXPECT_EQ(p.a, 0);
    auto zero = blend.MakeTextureBlend(*Far(), *Mask(), 0);  // counts as 1
    EXPECT_EQ(zero->GetPixel(0, 0).a, 0);
    EXPECT_EQ(zero->GetPixel(1, 1).a, 1);
}

// Here the objects are blurred and the background stays sharp. The linear kind with radius 1 sums
// two samples but divides by 3, so (2, 3) gets red (1/8 + 2/8) / 3 = 0.125, darker than the plain
// mean of 0.1875.
TEST(BlurKernels, CloseBlendKinds) {
    auto far = Far(), mask = Mask();
    CloseBlend close{BlurType::Linear, kKey, 0.005f, 1, false};
    auto linear = close.SimpleBlend(*far, *mask, 1);
    ExpectNear(linear->GetPixel(5, 3), far->GetPixel(5, 3));  // background: sharp
    ExpectNear(linear->GetPixel(2, 3), [&] {
        Color s = far->GetPixel(1, 3) + far->GetPixel(2, 3);
        return Color{s.r / 3, s.g / 3, s.b / 3, 1};
    }());
    close.blurType = BlurType::PixelSkip;
    auto skip = close.SimpleBlend(*far, *mask, 1);
    ExpectNear(skip->GetPixel(1, 1), Color::white);  // object block copied from the mask
    // Four samples two pixels apart, starting at the block's corner (4, 2), give one colour with
    // red 5/8 and blue 3/8. It fills the whole 2 x 2 block, which is why (4, 2) and (5, 3) must
    // match.
    const Color c = MeanOf(*far, {{4, 2}, {6, 2}, {6, 4}, {4, 4}});
    ExpectNear(skip->GetPixel(4, 2), c);
    ExpectNear(skip->GetPixel(5, 3), c);
}

TEST(BlurKernels, SimpleBlurDividesTheRowSumBySevenTimesTheMultiplier) {
    auto far = Far();
    auto out = SimpleBlur(*far, 3, false, 0.87f);
    Color s{0, 0, 0, 1};
    // Six samples, x from 1 to 6, are divided by 7 * 0.87 = 6.09: red is 2.625 / 6.09, about 0.43.
    for (int x = 1; x < 7; ++x) s = s + far->GetPixel(x, 3);
    EXPECT_NEAR(out->GetPixel(4, 3).r, s.r / 6.09f, 1.5f / 255);
    EXPECT_EQ(out->GetPixel(2, 3).a, 0);  // border: the new picture's clear pixels
}

// Shared scene for the camera components: a tagged main camera, a disabled mask camera that clears
// to the key colour, and an object to serve as loading indicator.
class CompositeComponents : public eng::test::EngineTest {
protected:
    CompositeComponents() {
        auto* main = eng::SceneObject::Create("Main Camera");
        main->tag = "MainCamera";
        mainCamera = main->AddComponent<eng::Camera>();
        mask = eng::SceneObject::Create("Mask Camera")->AddComponent<eng::Camera>();
        mask->backgroundColor = kKey;
        mask->SetEnabled(false);
        indicator = eng::SceneObject::Create("Loading");
    }
    // Adds a new component to the main camera at each call, so a test calls it once. Both targets
    // are 8 x 8, the size the final picture is then expected to have.
    CustomCompositeBlur* Blur() {
        auto* b = mainCamera->gameObject()->AddComponent<CustomCompositeBlur>();
        b->blurredTexture = std::make_shared<eng::RenderTexture>(8, 8);
        b->normalImage = std::make_shared<eng::RenderTexture>(8, 8);
        b->normalCamera = mask;
        b->loadingIndicator = indicator;
        return b;
    }
    eng::Camera* mainCamera = nullptr;
    eng::Camera* mask = nullptr;
    eng::SceneObject* indicator = nullptr;
};

// Frames of 1/8 s (exact in binary): the wait of 0.6 s is over on the fifth frame after a move.
TEST_F(CompositeComponents, PhotoComesAfterSixTenthsOfASecondAtRest) {
    CustomCompositeBlur* b = Blur();
    Frames(2, 0.125f);  // the start-up wait of 0.2 s
    EXPECT_EQ(b->photosTaken(), 0);
    // Two frames make 0.25 s and end the wait; the photo itself follows one frame later.
    Frames(1, 0.125f);
    EXPECT_EQ(b->photosTaken(), 1);
    mainCamera->transform()->SetPosition({0, 0, 1});
    Frames(1, 0.125f);
    EXPECT_TRUE(indicator->activeSelf());
    Frames(2, 0.125f);
    // Just three frames, 0.375 s, have passed since the first move, so no photo was due yet.
    mainCamera->transform()->SetPosition({0, 0, 2});  // moves again in between: the wait restarts
    Frames(5, 0.125f);
    EXPECT_EQ(b->photosTaken(), 1);
    // The buffer is ready on the fifth frame, at 0.625 s, and the photo is taken on the next one.
    // The two must not be expected in the same frame.
    EXPECT_TRUE(b->bufferReady);
    Frames(1, 0.125f);
    EXPECT_EQ(b->photosTaken(), 2);
    EXPECT_FALSE(indicator->activeSelf());
    Frames(3, 0.125f);  // at rest with a photo: no new one
    EXPECT_EQ(b->photosTaken(), 2);
    ASSERT_NE(b->final(), nullptr);
    EXPECT_EQ(b->final()->width(), 8);
    EXPECT_TRUE(log.Contains("CameraEffectImage"));  // no image registered: material only
}

// Mode 3 leaves the blur type as it was, hence Cross twice. The amount is added to, not replaced:
// two calls with 2 reach 7, and 7 - 20 = -13 is held at the minimum of 1.
TEST_F(CompositeComponents, ModesAndAmountsResetThePhoto) {
    CustomCompositeBlur* b = Blur();
    b->SetMode(1);
    EXPECT_EQ(b->blurType, BlurType::Linear);
    b->SetMode(2);
    EXPECT_EQ(b->blurType, BlurType::Cross);
    b->SetMode(3);
    EXPECT_EQ(b->blurType, BlurType::Cross);
    b->SetMode(0);
    EXPECT_EQ(b->blurType, BlurType::PixelSkip);
    EXPECT_EQ(b->frameBuffer, 1);
    b->SetBlurAmmount(2);
    b->SetBlurAmmount(2);
    EXPECT_EQ(b->ammount, 7);
    b->SetBlurAmmount(-20);
    EXPECT_EQ(b->ammount, 1);
}

// One composite takes frameSkip + 2 frames, so eight frames give 8 / 2 = 4 with no skip and 8 / 4
// = 2 with a skip of 2.
TEST_F(CompositeComponents, CloseBlurComposesEveryFrameSkipPlusTwoFrames) {
    for (int skip : {0, 2}) {
        SCOPED_TRACE(skip);
        auto* c = eng::SceneObject::Create("Close")->AddComponent<eng::Camera>()->gameObject()->AddComponent<CustomCompositeCloseBlur>();
        c->blurredTexture = std::make_shared<eng::RenderTexture>(8, 8);
        c->normalImage = std::make_shared<eng::RenderTexture>(8, 8);
        c->frameSkip = skip;
        Frames(1);  // start: listening from the next render
        const int before = c->composites();
        Frames(8);
        EXPECT_EQ(c->composites() - before, 8 / (skip + 2));
        // The extra frame lets the destruction take effect, so that the first camera is gone
        // before the next round counts.
        eng::Destroy(c->gameObject(), 0);
        Frames(1);
    }
}

// While the key lock is on, frames pass without a texture being made. With it off, one frame is
// enough, and the texture takes the size of the camera's target.
TEST_F(CompositeComponents, CustomBlurWaitsForTheKey) {
    auto* b = mainCamera->gameObject()->AddComponent<CustomBlur>();
    mainCamera->targetTexture = std::make_shared<eng::RenderTexture>(8, 8);
    Frames(2);
    EXPECT_EQ(b->textureToWrite(), nullptr);
    b->lockByKey = false;
    Frames(1);
    ASSERT_NE(b->textureToWrite(), nullptr);
    EXPECT_EQ(b->textureToWrite()->width(), 8);
}

}  // namespace
}  // namespace tomo::test
