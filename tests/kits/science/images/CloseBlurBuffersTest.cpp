// The continuous close blur keeps its result texture and pixel buffer while the pictures keep
// their size, and still shows each new composite.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"
#include "kits/science/images/BlurKernels.h"
#include "kits/science/images/CustomCompositeCloseBlur.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::Color;

const Color kKey{0, 1, 0, 1};

// A 16 x 16 render target holding a pattern that depends on `seed`.
void Paint(eng::RenderTexture& t, int seed) {
    // A reference to the target's own buffer, so the loop paints the target directly with no
    // upload step.
    std::vector<eng::Color32>& p = t.pixels();
    p.resize(static_cast<size_t>(t.width()) * t.height());
    // Red follows position and seed, green just whether the seed is odd. Pixel 0 has red 31 and
    // green 255 for seed 1, but red 62 and green 0 for seed 2, so repainting changes the picture
    // clearly.
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = Color{static_cast<float>((i * 7 + seed * 31) % 256) / 255, static_cast<float>(seed % 2), 0.25f, 1};
}

// The picture a render target holds, as a texture.
std::shared_ptr<eng::Texture2D> Copy(eng::RenderTexture& t) {
    return std::make_shared<eng::Texture2D>(t.width(), t.height(), t.pixels(), eng::TextureFormat::ARGB32);
}

class CloseBlurBuffers : public eng::test::EngineTest {};

TEST_F(CloseBlurBuffers, ASecondCompositeOfTheSameSizeWritesIntoTheSameTexture) {
    auto* c = eng::SceneObject::Create("Close")->AddComponent<eng::Camera>()->gameObject()->AddComponent<CustomCompositeCloseBlur>();
    c->blurredTexture = std::make_shared<eng::RenderTexture>(16, 16);
    c->normalImage = std::make_shared<eng::RenderTexture>(16, 16);
    Paint(*c->normalImage, 4);
    Paint(*c->blurredTexture, 1);
    Frames(2);
    const int before = c->composites();
    ASSERT_EQ(before, 1);
    // Holding the first result keeps it alive, so the address comparisons below cannot match by a
    // new texture landing in freed memory.
    const std::shared_ptr<eng::Texture2D> first = c->final();
    ASSERT_NE(first, nullptr);
    const eng::Color32* pixels = first->GetPixels32().data();
    const uint64_t version = first->version();

    // Two more frames give exactly one more composite at the default frame skip.
    Paint(*c->blurredTexture, 2);
    Frames(2);
    ASSERT_EQ(c->composites(), before + 1);
    EXPECT_EQ(c->final(), first);
    EXPECT_EQ(c->final()->GetPixels32().data(), pixels);
    EXPECT_GT(c->final()->version(), version);  // marked changed for the backend
    // The reference is blended afresh, without kept buffers, from the component's own settings.
    // Equal pixels therefore prove that the reused texture holds the new picture and nothing left
    // over from the first.
    const CloseBlend blend{c->blurType, Color::black, c->maskThreshold, c->multiplier, c->viewBlurArea};
    EXPECT_EQ(c->final()->GetPixels32(), blend.SimpleBlend(*Copy(*c->blurredTexture), *Copy(*c->normalImage), c->ammount)->GetPixels32());
}

TEST_F(CloseBlurBuffers, AnotherSizeGetsItsOwnTexture) {
    auto t8 = std::make_shared<eng::Texture2D>(8, 8), t16 = std::make_shared<eng::Texture2D>(16, 16);
    const CloseBlend blend{BlurType::Linear, kKey, 0.005f, 1, false};
    // Shared by all three calls: the result kept here is reused while the size matches and
    // replaced when it does not.
    CloseBlendBuffers buffers;
    const auto small = blend.SimpleBlend(*t8, *t8, 2, buffers);
    const auto large = blend.SimpleBlend(*t16, *t16, 2, buffers);
    EXPECT_NE(small, large);
    // The first texture must still be 8 wide, which shows that the larger call did not resize it
    // under its holder.
    EXPECT_EQ(small->width(), 8);
    EXPECT_EQ(large->width(), 16);
    EXPECT_EQ(blend.SimpleBlend(*t16, *t16, 2, buffers), large);
}

}  // namespace
}  // namespace tomo::test
