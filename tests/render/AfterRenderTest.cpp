// Pixel probes of when after-render callbacks run once frames are drawn off screen: right after
// their own camera's draw and read-back, before the cameras drawn after it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/OffscreenFrames.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng::render {
namespace {

// Draws a red cube through off-screen frames and reads back the middle pixel of a camera's texture
// to prove when after-render callbacks run. SetUp creates the frames, installs them on the engine
// and adds the cube; a test then adds cameras, whose depth sets the order of drawing. The cameras
// see one shared material, so a callback that repaints it changes what is drawn from that moment
// on, and the pixels reveal the order.
constexpr int kSize = 16;
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class AfterRenderTest : public test::EngineTest {
protected:
    AfterRenderTest() { Screen::SetSize(32, 24); }

    void SetUp() override {
        std::string error;
        frames = OffscreenFrames::Create(&error);
        ASSERT_TRUE(frames) << "no off-screen OpenGL 3.3 context (EGL surfaceless, Mesa): " << error;
        frames->Install(*engine);
        SceneObject* cube = SceneObject::Create("Cube");
        cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
        paint = std::make_shared<Material>("Custom/UnlitDiffuse");
        paint->SetColor(Color{1, 0, 0, 1});
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(paint);
    }
    // Runs even when the assertion in SetUp has failed, and then frames is still null.
    void TearDown() override {
        if (frames) frames->Uninstall();
    }

    // A camera at (0, 0, -5) looking at the cube, drawing into its own texture.
    Camera* TargetCamera(float depth) {
        SceneObject* o = SceneObject::Create("Camera");
        o->transform()->SetPosition({0, 0, -5});
        auto* camera = o->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color{0, 0, 0, 1};
        camera->depth = depth;
        camera->targetTexture = std::make_shared<RenderTexture>(kSize, kSize);
        return camera;
    }
    static Color32 Middle(const Camera& camera) {
        // Row 8, column 8 of the 16 x 16 picture, index 8 * 16 + 8 = 136, which the cube covers;
        // the corners would show the black background.
        return camera.targetTexture->pixels()[size_t(kSize / 2) * kSize + kSize / 2];
    }
    // Allows a rounding difference of up to 3 in a channel and leaves alpha unchecked.
    static void ExpectColor(Color32 got, Color32 want) {
        EXPECT_NEAR(got.r, want.r, 3);
        EXPECT_NEAR(got.g, want.g, 3);
        EXPECT_NEAR(got.b, want.b, 3);
    }

    std::unique_ptr<OffscreenFrames> frames;
    std::shared_ptr<Material> paint;
};

TEST_F(AfterRenderTest, ACallbackSeesThisFramesPixelsOfItsCamera) {
    Camera* camera = TargetCamera(0);
    frames->Install(*engine);  // the drawing hook now comes after the cameras' own Draw-phase hook
    std::vector<Color32> seen;
    camera->AddAfterRender([&](Camera& c) { seen.push_back(Middle(c)); });
    Frames(1);
    // Repainted between the frames: a callback that ran before the read-back would see red a
    // second time.
    paint->SetColor(Color{0, 1, 0, 1});
    Frames(1);
    ASSERT_EQ(seen.size(), 2u);
    ExpectColor(seen[0], kRed);
    ExpectColor(seen[1], kGreen);  // not the frame before
    EXPECT_EQ(camera->renderCount(), 2);
}

TEST_F(AfterRenderTest, ACallbackRunsBeforeTheCamerasDrawnAfterIt) {
    Camera* first = TargetCamera(0);
    Camera* second = TargetCamera(1);
    // The first camera has been drawn and read back by now, so its texture stays red, while the
    // second, at depth 1, draws the same material in blue.
    first->AddAfterRender([&](Camera&) { paint->SetColor(Color{0, 0, 1, 1}); });
    Frames(1);
    ExpectColor(Middle(*first), kRed);
    ExpectColor(Middle(*second), kBlue);
    EXPECT_EQ(second->renderCount(), 1);
}

TEST_F(AfterRenderTest, ADisabledCameraRunsNoCallbackAndOneMayDestroyTheNext) {
    Camera* first = TargetCamera(0);
    Camera* second = TargetCamera(1);
    Camera* off = TargetCamera(2);
    off->SetEnabled(false);
    int offCalls = 0, secondCalls = 0;
    off->AddAfterRender([&](Camera&) { ++offCalls; });
    second->AddAfterRender([&](Camera&) { ++secondCalls; });
    // The Ref tests false once the camera is destroyed, so the callback does nothing in the second
    // frame, where the raw pointer would dangle.
    Ref<Camera> doomed(second);
    first->AddAfterRender([&](Camera&) {
        if (doomed) DestroyImmediate(doomed->gameObject());
    });
    // The second camera dies in the first frame, before its own turn, so its count stays 0
    // although its callback was registered.
    Frames(2);
    EXPECT_EQ(offCalls, 0);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(first->renderCount(), 2);
}

}  // namespace
}  // namespace eng::render
