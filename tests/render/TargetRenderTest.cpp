// Pixel probes of cameras drawn by hand into render textures: at once, read back, copied with
// ReadPixels, in mirrors (inverted culling, reflected view) and in screen captures.
#include <gtest/gtest.h>

#include "engine/codec/Bitmap.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/OffscreenFrames.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/RenderState.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/science/images/ScreenToTexture.h"
#include "kits/science/optics/DualMirrorReflection.h"
#include "tests/support/TestSupport.h"

namespace eng::render {
namespace {

// Draws cameras into render textures and checks the pixels that come back. Unlike a queued render,
// a camera with a target draws as soon as Render is called, provided the frames are installed in
// the engine, so the fixture installs them in SetUp and removes them in TearDown. Tests either
// render by hand and read the target at once, or step the engine and let a mirror component fill
// its texture. Positions are found by projecting world points through the viewer's camera.
constexpr int kWidth = 64, kHeight = 48;

class TargetRenderTest : public test::EngineTest {
protected:
    TargetRenderTest() { Screen::SetSize(kWidth, kHeight); }

    void SetUp() override {
        std::string error;
        frames = OffscreenFrames::Create(&error);
        ASSERT_TRUE(frames) << "no off-screen OpenGL 3.3 context (EGL surfaceless, Mesa): " << error;
        frames->Install(*engine);
    }
    // Runs even when SetUp failed to create the frames, hence the null check.
    void TearDown() override {
        if (frames) frames->Uninstall();
    }

    Camera* MakeCamera(Color background, Vector3 at = {0, 0, -5}) {
        SceneObject* o = SceneObject::Create("Camera");
        o->transform()->SetPosition(at);
        auto* camera = o->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }
    // Unlit, so the material's colour reaches the pixels unchanged by light; each mesh has its own
    // material.
    MeshRenderer* MakeMesh(PrimitiveType type, Color color, Vector3 position = {}) {
        SceneObject* o = SceneObject::Create("Mesh");
        o->transform()->SetPosition(position);
        o->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(type);
        auto* r = o->AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>("Custom/UnlitDiffuse");
        m->SetColor(color);
        r->SetSharedMaterial(m);
        return r;
    }
    // Turns a viewport point into a pixel: 0.5 of 64 columns is column 32. Texture rows count from
    // the bottom as viewport y does, so nothing is flipped. Both coordinates must lie from 0 up to
    // but not including 1, or the index leaves the picture.
    static Color32 PixelAt(const RenderTexture& t, Vector3 viewport) {
        const int x = static_cast<int>(viewport.x * t.width()), y = static_cast<int>(viewport.y * t.height());
        return const_cast<RenderTexture&>(t).pixels()[static_cast<size_t>(y) * t.width() + x];
    }
    static void ExpectColor(Color32 got, Color32 want, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }

    std::unique_ptr<OffscreenFrames> frames;
};

TEST_F(TargetRenderTest, CameraRenderedByHandFillsItsTargetAtOnce) {
    Camera* camera = MakeCamera({0, 0, 1, 1});
    // Disabled, so only the explicit Render draws it.
    camera->SetEnabled(false);
    MakeMesh(PrimitiveType::Cube, {1, 0, 0, 1});
    auto target = std::make_shared<RenderTexture>(32, 32);
    camera->targetTexture = target;
    camera->Render();
    EXPECT_EQ(camera->manualRenderCount(), 1);
    EXPECT_TRUE(Camera::pendingRenders().empty());  // drawn, not queued
    ExpectColor(target->pixels()[16 * 32 + 16], {255, 0, 0, 255});
    ExpectColor(target->pixels()[1 * 32 + 1], {0, 0, 255, 255});

    Texture2D copy(8, 8, TextureFormat::RGB24);
    // The active texture is what ReadPixels reads from; null, set again below, means the screen.
    RenderTexture::active() = target;
    copy.ReadPixels(Rect(15, 15, 2, 2), 0, 0);  // the middle of the cube
    RenderTexture::active() = nullptr;
    ExpectColor(copy.GetPixels32()[0], {255, 0, 0, 255});
    // The copy starts at 6 in an 8 pixel wide texture, so only columns and rows 6 and 7 are
    // written.
    copy.ReadPixels(Rect(0, 0, 4, 4), 6, 6);  // the screen (black until a frame is drawn); clipped to 2 x 2
    EXPECT_EQ(copy.GetPixels32()[7 * 8 + 7], (Color32{0, 0, 0, 255}));
    EXPECT_EQ(copy.GetPixels32()[5 * 8 + 5], (Color32{0, 0, 0, 0}));  // untouched
}

TEST_F(TargetRenderTest, InvertedCullingShowsBackFacesOnly) {
    Camera* camera = MakeCamera({0, 0, 0, 1});
    camera->SetEnabled(false);
    MakeMesh(PrimitiveType::Quad, {0, 1, 0, 1});  // faces -Z: its front faces the camera
    camera->targetTexture = std::make_shared<RenderTexture>(16, 16);
    camera->Render();
    ExpectColor(camera->targetTexture->pixels()[8 * 16 + 8], {0, 255, 0, 255});
    // A global switch that affects later renders too, so it is put back before the result is
    // checked.
    GL::SetInvertCulling(true);
    camera->Render();
    GL::SetInvertCulling(false);
    // The quad's front is now the culled side, leaving the cleared background.
    ExpectColor(camera->targetTexture->pixels()[8 * 16 + 8], {0, 0, 0, 255});
}

// The mirror has no mesh and never covers the view; only the texture it fills is examined. The
// candle at z -2 must appear as if at z 2, behind the mirror plane at z 0.
TEST_F(TargetRenderTest, MirrorTextureShowsTheObjectAtItsMirrorImage) {
    Camera* viewer = MakeCamera({0, 0, 0, 1});
    SceneObject* mirror = SceneObject::Create("Mirror");
    mirror->transform()->SetRotation(Quaternion::LookRotation({0, 0, -1}));  // faces the viewer, at the origin
    mirror->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Custom/UnlitDiffuse"));
    auto* reflection = mirror->AddComponent<tomo::DualMirrorReflection>();
    reflection->seeingCamera = viewer;
    // Same size as the screen, so the viewer's viewport points apply to the texture directly.
    reflection->refTexture = std::make_shared<RenderTexture>(kWidth, kHeight);
    MeshRenderer* candle = MakeMesh(PrimitiveType::Cube, {1, 0.5f, 0, 1}, {1.2f, 0, -2});
    candle->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // Behind the mirror: the oblique near plane leaves it out of the reflection.
    MakeMesh(PrimitiveType::Cube, {0, 0, 1, 1}, {-1.2f, 0, 2})->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    Frames(1);
    const RenderTexture& t = *reflection->refTexture;
    // The image is 7 units from the viewer and the candle only 3, so they project to different
    // places: 1.2 / 7 against 1.2 / 3 from the middle.
    ExpectColor(PixelAt(t, viewer->WorldToViewportPoint({1.2f, 0, 1.99f})), {255, 128, 0, 255}, 4);
    // Black at the candle's own place shows that the texture holds the reflection and not the
    // viewer's ordinary picture.
    ExpectColor(PixelAt(t, viewer->WorldToViewportPoint({1.2f, 0, -2})), {0, 0, 0, 255});
    ExpectColor(PixelAt(t, viewer->WorldToViewportPoint({-1.2f, 0, 2})), {0, 0, 0, 255});
}

TEST_F(TargetRenderTest, MirrorShaderShowsTheReflectionWhereTheImageIs) {
    Camera* viewer = MakeCamera({0, 0, 0, 1});
    SceneObject* mirror = SceneObject::Create("Mirror");
    mirror->layer = 4;  // mirrors stay out of reflections
    mirror->transform()->SetRotation(Quaternion::LookRotation({0, 0, -1}));
    mirror->transform()->SetLocalScale({4, 3, -1});  // the quad's drawn side turned to the viewer
    mirror->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Quad);
    auto glass = std::make_shared<Material>("FX/MirrorReflection");
    mirror->AddComponent<MeshRenderer>()->SetSharedMaterial(glass);
    auto* reflection = mirror->AddComponent<tomo::DualMirrorReflection>();
    reflection->seeingCamera = viewer;
    reflection->refTexture = std::make_shared<RenderTexture>(kWidth, kHeight);
    // The mirror's material samples the very texture that the reflection component fills.
    glass->SetTexture("_ReflectionTex", reflection->refTexture);
    MakeMesh(PrimitiveType::Cube, {1, 0.5f, 0, 1}, {1.2f, 0, -2})->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    Frames(2);
    Bitmap frame = frames->Capture();
    auto at = [&](Vector3 world) {
        const Vector3 s = viewer->WorldToScreenPoint(world);
        // Screen points count from the bottom and bitmap rows from the top, so y is flipped.
        const uint8_t* p = frame.pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
        return Color32{p[0], p[1], p[2], 255};
    };
    // The line of sight to the image crosses the mirror plane at about x = 0.86, inside the
    // mirror's half width of 2.
    ExpectColor(at({1.2f, 0, 1.99f}), {255, 128, 0, 255}, 6);    // the candle's image, in the mirror
    ExpectColor(at({-1.2f, 0, 1.99f}), {0, 0, 0, 255}, 6);       // the mirror reflects the dark room there
    ExpectColor(at({1.2f, 0, -2}), {255, 128, 0, 255}, 6);       // the candle itself
}

// The cube and the camera's small viewport must be set up before the component is added, because
// adding it takes the picture.
TEST_F(TargetRenderTest, ScreenCaptureIs512SquareAndRestoresTheViewport) {
    MakeMesh(PrimitiveType::Cube, {1, 0, 0, 1});
    Camera* camera = MakeCamera({0, 1, 0, 1});
    camera->rect = {0.25f, 0.25f, 0.5f, 0.5f};
    auto* shot = camera->gameObject()->AddComponent<tomo::ScreenToTexture>();  // captures on creation
    ASSERT_TRUE(shot->gotATexture());
    const auto& picture = shot->GetTexture();
    ASSERT_EQ(picture->width(), 512);
    ASSERT_EQ(picture->height(), 512);
    EXPECT_EQ(picture->name, "output");
    ExpectColor(picture->GetPixels32()[256 * 512 + 256], {255, 0, 0, 255});
    // Green right up to the corner shows that the capture used the whole picture and not the
    // camera's quarter-sized viewport.
    ExpectColor(picture->GetPixels32()[2 * 512 + 2], {0, 255, 0, 255});
    EXPECT_EQ(camera->rect, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    // The viewport and the target are put back, but the camera stays disabled after the capture.
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(shot->GetSprite()->texture->width(), 512);
    EXPECT_EQ(shot->GetSprite()->pivot, (Vector2{0, 0}));
}

}  // namespace
}  // namespace eng::render
