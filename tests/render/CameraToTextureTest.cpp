// One camera drawn on demand into a texture of its own size through the installed off-screen
// frames: the picture is the camera's view over the whole target, the screen is left alone.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/Gl.h"
#include "engine/render/OffscreenFrames.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/CameraCapture.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng::render {
namespace {

class CameraToTextureTest : public test::EngineTest {
protected:
    void SetUp() override {
        Screen::SetSize(64, 48);
        std::string error;
        frames = OffscreenFrames::Create(&error);
        ASSERT_TRUE(frames) << "no off-screen OpenGL 3.3 context (EGL surfaceless, Mesa): " << error;
        SceneObject* o = SceneObject::Create("Camera");
        o->transform()->SetPosition({0, 0, -5});
        camera = o->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        SceneObject* cube = SceneObject::Create("Cube");
        cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
        auto material = std::make_shared<Material>("Custom/UnlitDiffuse");
        material->SetColor({1, 0, 0, 1});
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    std::unique_ptr<OffscreenFrames> frames;
    Camera* camera = nullptr;
};

TEST_F(CameraToTextureTest, TheCameraIsDrawnIntoAnRgbPictureOfTheAskedSize) {
    frames->Install(*engine);
    camera->rect = Rect{0, 0, 0.5f, 0.5f};  // the viewport fraction applies to the target
    auto picture = CameraCapture::RenderToTexture(*camera, 512, 288);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 512);
    EXPECT_EQ(picture->height(), 288);
    EXPECT_EQ(picture->format(), TextureFormat::RGB24);
    Color32 centre = picture->GetPixels32()[size_t(72) * 512 + 128];
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.a, 255);
    Color32 corner = picture->GetPixels32()[0];
    EXPECT_EQ(corner.b, 255);
    frames->Uninstall();
    EXPECT_FALSE(CameraCapture::HasBackend());
    EXPECT_EQ(CameraCapture::RenderToTexture(*camera, 8, 8)->GetPixel(0, 0), Color::black);
}

// The window's way: a renderer on a context its owner keeps current between frames. The
// capture draws through the owner's function and leaves the owner's framebuffer bound; a
// camera with a target texture is drawn into it on demand; taken back, both are blank again.
TEST_F(CameraToTextureTest, HooksOnAContextTheOwnerKeepsDrawCamerasOnDemand) {
    std::string error;
    auto context = OffscreenContext::Create(64, 48, &error);
    ASSERT_TRUE(context) << error;
    Renderer renderer;
    ASSERT_TRUE(renderer.Init(&error)) << error;
    int madeCurrent = 0;
    {
        CameraHooks hooks;
        hooks.Install(*engine, renderer, [&] {
            ++madeCurrent;
            context->MakeCurrent();
        });
        auto picture = CameraCapture::RenderToTexture(*camera, 32, 16);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetPixels32()[size_t(8) * 32 + 16].r, 255);
        EXPECT_EQ(madeCurrent, 1);
        GLint bound = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(GLuint(bound), context->framebuffer());

        auto target = std::make_shared<RenderTexture>(16, 16);
        camera->targetTexture = target;
        camera->Render();
        EXPECT_EQ(madeCurrent, 2);
        ASSERT_EQ(target->pixels().size(), 256u);
        EXPECT_EQ(target->pixels()[8 * 16 + 8].r, 255);  // the cube fills the middle
        camera->targetTexture = nullptr;
    }
    EXPECT_FALSE(CameraCapture::HasBackend());
    EXPECT_EQ(CameraCapture::RenderToTexture(*camera, 8, 8)->GetPixel(0, 0), Color::black);
    context->MakeCurrent();  // the renderer's objects go while its context is current
}

}  // namespace
}  // namespace eng::render
