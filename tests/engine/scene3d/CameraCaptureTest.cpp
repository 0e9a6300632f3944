// Rendering one camera into a texture: the blank picture without a drawing backend, a backend's
// picture when it has the asked size, and RGB24 pictures encoded without alpha.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/CameraCapture.h"
#include "engine/scene3d/looks/Texture.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

class CameraCaptureTest : public test::EngineTest {
protected:
    // gtest builds a new fixture for each test, so the render counts start with a new camera. The
    // scene object holds the component; the field is a plain pointer to it.
    CameraCaptureTest() { camera = SceneObject::Create("Cam")->AddComponent<Camera>(); }
    Camera* camera = nullptr;
};

TEST_F(CameraCaptureTest, WithoutBackendTheCameraRendersOnceIntoABlankPicture) {
    int drawn = 0;
    camera->AddAfterRender([&](Camera&) { ++drawn; });
    auto picture = CameraCapture::RenderToTexture(*camera, 512, 288);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 512);
    EXPECT_EQ(picture->height(), 288);
    EXPECT_EQ(picture->format(), TextureFormat::RGB24);
    // The blank picture is opaque, and the camera's callbacks still run although nothing draws.
    EXPECT_EQ(picture->GetPixel(10, 10).a, 1.0f);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(camera->manualRenderCount(), 1);
}

TEST_F(CameraCaptureTest, SidesOutOfRangeGiveNothing) {
    // Zero, negative and one past kMaxSide: the result is null and not a picture of clamped size.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {CameraCapture::kMaxSide + 1, 10}})
        EXPECT_FALSE(CameraCapture::RenderToTexture(*camera, w, h)) << w << "x" << h;
}

TEST_F(CameraCaptureTest, ABackendPictureOfTheWrongSizeIsReplacedByTheBlankOne) {
    int calls = 0;
    CameraCapture::SetBackend([&](Camera&, int w, int h) {
        ++calls;
        // The right size comes back for a width of 64 alone; a request for 30 x 20 gets 1 x 20.
        auto t = std::make_shared<Texture2D>(w == 64 ? w : 1, h, TextureFormat::RGB24);
        t->SetPixel(0, 0, Color::red);
        return t;
    });
    EXPECT_TRUE(CameraCapture::HasBackend());
    EXPECT_EQ(CameraCapture::RenderToTexture(*camera, 64, 32)->GetPixel(0, 0), Color::red);
    // A width of 1 is not the 30 asked for, so the red picture is dropped for a black one. The
    // backend has still been called, which brings calls to 2.
    auto fallback = CameraCapture::RenderToTexture(*camera, 30, 20);
    EXPECT_EQ(fallback->width(), 30);
    EXPECT_EQ(fallback->GetPixel(0, 0), Color::black);
    EXPECT_EQ(calls, 2);
}

TEST_F(CameraCaptureTest, RgbPicturesAreWrittenWithoutAlpha) {
    auto picture = CameraCapture::RenderToTexture(*camera, 8, 4);
    const auto png = picture->EncodeToPNG();
    ASSERT_GT(png.size(), 26u);
    // Offset 25 follows 8 bytes of signature, 4 of chunk length, 4 of chunk type, 4 each for width
    // and height and 1 for bit depth.
    EXPECT_EQ(png[25], 2);  // IHDR colour type 2: truecolour without alpha
    Texture2D back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 8);
    EXPECT_EQ(back.format(), TextureFormat::RGB24);
    Texture2D rgba(2, 2);
    EXPECT_EQ(rgba.EncodeToPNG()[25], 6);  // truecolour with alpha
}

}  // namespace
}  // namespace eng
