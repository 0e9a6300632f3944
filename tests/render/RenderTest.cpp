// Pixel probes of small scenes drawn off screen (EGL, software rendering where no GPU exists).
#include <functional>

#include <gtest/gtest.h>

#include "engine/codec/ScreenCapture.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/Gl.h"
#include "engine/render/OffscreenFrames.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng::render {
namespace {

// Builds small scenes, draws them into an off-screen frame and checks the colour of single pixels.
// The fixture sets the screen size first and then creates the GL context; most tests add a camera
// and meshes, call Draw, which renders one frame and reads it back, and probe the centre or a
// corner. Tests about the engine's own frames instead install the frames into the engine, step it,
// and uninstall them again. Expected colours are worked out from material, light and blending,
// with a small tolerance for rounding.
constexpr int kWidth = 64, kHeight = 48;

struct Rgb {
    int r, g, b;
};

class RenderTest : public test::EngineTest {
protected:
    // Runs before SetUp, so the size is set by the time the frames are created.
    RenderTest() { Screen::SetSize(kWidth, kHeight); }

    // The context is made here and not in the constructor because ASSERT_TRUE returns from its
    // function, which a constructor can't do. When it fails, the test body is not run.
    void SetUp() override {
        std::string error;
        frames = OffscreenFrames::Create(&error);
        ASSERT_TRUE(frames) << "no off-screen OpenGL 3.3 context (EGL surfaceless, Mesa): " << error;
    }

    // A camera at z = -5 looking along +Z at the origin.
    Camera* MakeCamera(Color background = {0, 0, 0, 1}) {
        SceneObject* o = SceneObject::Create("Camera");
        o->transform()->SetPosition({0, 0, -5});
        auto* camera = o->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }

    // Each mesh gets a material of its own, so a test can change it through sharedMaterial()
    // without touching other meshes.
    MeshRenderer* MakeMesh(PrimitiveType type, const std::string& shader, Color color, Vector3 position = {}) {
        SceneObject* o = SceneObject::Create("Mesh");
        o->transform()->SetPosition(position);
        o->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(type);
        auto* r = o->AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>(shader);
        m->SetColor(color);
        r->SetSharedMaterial(m);
        return r;
    }

    // Draws directly, without stepping the engine: the scene is rendered just as the test left it.
    Bitmap Draw() {
        frames->Draw();
        return frames->Capture();
    }

    static Rgb At(const Bitmap& b, int x, int y) {  // y from the top, as the bitmap stores rows
        const uint8_t* p = b.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static Rgb Centre(const Bitmap& b) { return At(b, b.width / 2, b.height / 2); }

    // Alpha is not compared. The tolerance absorbs rounding, such as 0.5 * 255 = 127.5 stored as
    // 127 or 128.
    static void ExpectColor(Rgb got, Rgb want, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }

    std::unique_ptr<OffscreenFrames> frames;
};

TEST_F(RenderTest, UnlitObjectShowsItsColourAtItsProjectedCentreOverTheBackground) {
    MakeCamera({0, 0, 1, 1});
    MakeMesh(PrimitiveType::Cube, "Custom/UnlitDiffuse", {1, 0, 0, 1});
    Bitmap shot = Draw();
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    ExpectColor(Centre(shot), {255, 0, 0});
    // The corner lies outside the cube's outline, so the clear colour shows there.
    ExpectColor(At(shot, 1, 1), {0, 0, 255});
}

// Asks the camera for the object's screen point and expects the drawn pixel there, so projection
// and rendering are held to each other in both modes.
TEST_F(RenderTest, ObjectOffCentreLandsWhereTheCameraProjectsIt) {
    MeshRenderer* cube = MakeMesh(PrimitiveType::Cube, "Custom/UnlitDiffuse", {0, 1, 0, 1}, {1.2f, 0.8f, 0});
    cube->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* camera = MakeCamera();
        camera->orthographic = orthographic;
        // In the orthographic pass 2 is half the visible height: 48 pixels over 4 units are 12 per
        // unit, so the cube's centre falls at x = 32 + 14.4 and y = 24 + 9.6, which is column 46
        // and row 47 - 33 = 14 from the top.
        camera->orthographicSize = 2;
        Bitmap shot = Draw();
        Vector3 s = camera->WorldToScreenPoint({1.2f, 0.8f, 0});
        // Screen points count y from the bottom, bitmap rows from the top.
        int x = int(s.x), yFromTop = kHeight - 1 - int(s.y);
        ASSERT_GT(s.y, kHeight / 2);  // above the middle on screen...
        ExpectColor(At(shot, x, yFromTop), {0, 255, 0});
        ExpectColor(Centre(shot), {0, 0, 0});  // ...and nothing in the middle
        // Removed at once, so that the next pass draws through its own camera alone.
        DestroyImmediate(camera->gameObject());
    }
}

TEST_F(RenderTest, BackFacesAreCulled) {
    MakeCamera();
    MeshRenderer* quad = MakeMesh(PrimitiveType::Quad, "Custom/UnlitDiffuse", {1, 1, 1, 1});
    ExpectColor(Centre(Draw()), {255, 255, 255});
    // Half a turn shows the camera the quad's back, which must leave only the background.
    quad->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    ExpectColor(Centre(Draw()), {0, 0, 0});
    // A mirrored object keeps its front faces.
    quad->transform()->SetRotation(Quaternion::identity);
    // A negative scale reverses the winding of the triangles on screen, so the renderer has to
    // reverse its culling too, or the quad would vanish.
    quad->transform()->SetLocalScale({-1, 1, 1});
    ExpectColor(Centre(Draw()), {255, 255, 255});
}

TEST_F(RenderTest, DiffuseLightingFollowsTheLightAndTheAmbient) {
    MakeCamera();
    MakeMesh(PrimitiveType::Sphere, "Legacy Shaders/Diffuse", {1, 1, 1, 1});
    RenderSettings::ambientMode() = AmbientMode::Flat;
    RenderSettings::ambientLight() = {0.2f, 0.2f, 0.2f, 1};
    // No light exists yet: 0.2 * 255 = 51 comes from the ambient alone.
    ExpectColor(Centre(Draw()), {51, 51, 51});
    SceneObject* lightObject = SceneObject::Create("Light");
    auto* light = lightObject->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = {1, 0.5f, 0, 1};
    light->intensity = 0.5f;
    // Shining along +Z, onto the side that faces the camera.
    lightObject->transform()->SetRotation(Quaternion::identity);
    // The sphere's centre faces the light squarely, so colour times intensity is added in full:
    // red 0.5 * 255 = 128, green 0.5 * 0.5 * 255 = 64, blue nothing.
    ExpectColor(Centre(Draw()), {51 + 128, 51 + 64, 51});
    // The light now falls on the far side, and the side in view keeps only the ambient.
    lightObject->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    ExpectColor(Centre(Draw()), {51, 51, 51});
    light->cullingMask = 0;  // the light skips the sphere's layer
    // Turned back onto the visible side, so the mask alone accounts for the missing light.
    lightObject->transform()->SetRotation(Quaternion::identity);
    ExpectColor(Centre(Draw()), {51, 51, 51});
}

// One light in front of a quad is changed from case to case, and the centre pixel tells whether it
// reaches the surface.
TEST_F(RenderTest, PointAndSpotLightsReachOnlyWithinTheirRangeAndCone) {
    MakeCamera();
    MakeMesh(PrimitiveType::Quad, "Legacy Shaders/Diffuse", {1, 1, 1, 1});  // facing the camera
    // With black ambient, red above zero can only come from the light.
    RenderSettings::ambientLight() = {0, 0, 0, 1};
    SceneObject* o = SceneObject::Create("Light");
    auto* light = o->AddComponent<Light>();
    struct Case {
        LightType type;
        float range;
        Vector3 euler;  // the light looks along its +Z
        bool lit;
    };
    const Case cases[] = {
        {LightType::Point, 3, {0, 0, 0}, true},     // 1 unit in front of the quad
        {LightType::Point, 0.5f, {0, 0, 0}, false}, // out of range
        {LightType::Spot, 3, {0, 0, 0}, true},      // looking at the quad
        {LightType::Spot, 3, {0, 180, 0}, false},   // looking away
        {LightType::Spot, 3, {40, 0, 0}, false},    // the quad's centre outside the 30 degree cone
    };
    o->transform()->SetPosition({0, 0, -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " range " << c.range);
        light->type = c.type;
        light->range = c.range;
        o->transform()->SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        Rgb centre = Centre(Draw());
        if (c.lit) {
            // Only a lower bound, so the test doesn't fix how strongly light fades with distance
            // or towards the cone's edge.
            EXPECT_GT(centre.r, 20);
        } else {
            EXPECT_EQ(centre.r, 0);
        }
    }
}

// The near quad is created first, so drawing in scene order would go wrong. Far first gives blue
// 128, then red at half strength leaves 128 red and 64 blue; the other way round would give 64 red
// and 128 blue.
TEST_F(RenderTest, TransparentObjectsDrawBackToFrontWhateverTheirSceneOrder) {
    MakeCamera({0, 0, 0, 1});
    MakeMesh(PrimitiveType::Quad, "Custom/UnlitTransparent", {1, 0, 0, 0.5f}, {0, 0, -1});  // near
    MakeMesh(PrimitiveType::Quad, "Custom/UnlitTransparent", {0, 0, 1, 0.5f}, {0, 0, 1});   // far
    // Far blue over black, then near red over that.
    ExpectColor(Centre(Draw()), {128, 0, 64}, 4);
}

// The transparent quad is created first and lies behind. Blended over the green without a depth
// test it would give about 128, 255, 128 and not pure green.
TEST_F(RenderTest, OpaqueQueueDrawsBeforeTransparentAndDepthHidesWhatIsBehind) {
    MakeCamera();
    MakeMesh(PrimitiveType::Quad, "Custom/UnlitTransparent", {1, 1, 1, 0.5f}, {0, 0, 1});  // behind the wall
    MakeMesh(PrimitiveType::Quad, "Custom/UnlitDiffuse", {0, 1, 0, 1}, {0, 0, 0});
    ExpectColor(Centre(Draw()), {0, 255, 0});
}

TEST_F(RenderTest, CullingMaskAndInactiveObjectsHideObjects) {
    Camera* camera = MakeCamera();
    MeshRenderer* cube = MakeMesh(PrimitiveType::Cube, "Custom/UnlitDiffuse", {1, 1, 1, 1});
    cube->gameObject()->layer = 8;
    // Every bit except that of layer 8, so the camera sees all layers but the cube's.
    camera->cullingMask = ~(1 << 8);
    ExpectColor(Centre(Draw()), {0, 0, 0});
    // -1 has all bits set and lets every layer through.
    camera->cullingMask = -1;
    ExpectColor(Centre(Draw()), {255, 255, 255});
    // Switches off the renderer only; its object stays active.
    cube->SetEnabled(false);
    ExpectColor(Centre(Draw()), {0, 0, 0});
}

// Between two frames the scene changes shape; each frame draws what is there now.
TEST_F(RenderTest, EachFrameDrawsTheSceneAsItIsNow) {
    MakeCamera();
    MeshRenderer* cube = MakeMesh(PrimitiveType::Cube, "Custom/UnlitDiffuse", {1, 1, 1, 1});
    SceneObject* off = SceneObject::Create("Off");
    off->SetActive(false);
    // Has a mesh but no renderer, so it adds nothing to the picture until the step that gives it
    // one.
    SceneObject* later = SceneObject::Create("Later");
    later->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
    auto red = std::make_shared<Material>("Custom/UnlitDiffuse");
    red->SetColor({1, 0, 0, 1});
    // A change to the scene and the centre colour expected right after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        Rgb centre;
    };
    // The steps build on each other and must run in this order: the cube is used up to the step
    // that destroys it, and the last two steps need an empty view.
    const Step steps[] = {
        {"drawn", [] {}, {255, 255, 255}},
        {"switched off", [&] { cube->gameObject()->SetActive(false); }, {0, 0, 0}},
        {"switched on", [&] { cube->gameObject()->SetActive(true); }, {255, 255, 255}},
        {"under an inactive parent", [&] { cube->transform()->SetParent(off->transform()); }, {0, 0, 0}},
        {"back at the root", [&] { cube->transform()->SetParent(nullptr); }, {255, 255, 255}},
        {"destroyed", [&] { DestroyImmediate(cube->gameObject()); }, {0, 0, 0}},
        {"a renderer added", [&] { later->AddComponent<MeshRenderer>()->SetSharedMaterial(red); }, {255, 0, 0}},
        {"the renderer removed", [&] { DestroyImmediate(later->GetComponent<MeshRenderer>()); }, {0, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectColor(Centre(Draw()), step.centre);
    }
}

TEST_F(RenderTest, CamerasDrawByDepthIntoTheirViewports) {
    Camera* left = MakeCamera({1, 0, 0, 1});
    // Viewports are fractions of the screen: half of 64 pixels gives this camera columns 0 to 31
    // and the other one 32 to 63.
    left->rect = {0, 0, 0.5f, 1};
    Camera* right = MakeCamera({0, 1, 0, 1});
    right->rect = {0.5f, 0, 0.5f, 1};
    Camera* overlay = MakeCamera();
    overlay->clearFlags = CameraClearFlags::Depth;  // keeps what the others drew
    // The highest depth of the three, so it draws last, over both halves.
    overlay->depth = 5;
    overlay->cullingMask = 1 << 9;
    MeshRenderer* cube = MakeMesh(PrimitiveType::Cube, "Custom/UnlitDiffuse", {1, 1, 1, 1}, {0, 0, 0});
    cube->gameObject()->layer = 9;
    // The side cameras show only their clear colours, so white in the middle must come from the
    // overlay.
    left->cullingMask = right->cullingMask = 0;
    Bitmap shot = Draw();
    ExpectColor(At(shot, 2, 2), {255, 0, 0});
    ExpectColor(At(shot, kWidth - 3, 2), {0, 255, 0});
    ExpectColor(Centre(shot), {255, 255, 255});
    // Each camera is counted, including the two that had no object to draw.
    EXPECT_EQ(frames->renderer().stats().cameras, 3);
}

// Two cameras split the scene by layer: one draws the cube into a texture, the other shows that
// texture on a quad. A single Draw has to fill the texture before the quad samples it.
TEST_F(RenderTest, CameraIntoRenderTextureFeedsItsPixelsAndOtherMaterials) {
    Camera* main = MakeCamera({0, 0, 0, 1});
    main->cullingMask = 1 << 0;
    Camera* inner = MakeCamera({0, 0, 1, 1});
    inner->cullingMask = 1 << 10;
    inner->targetTexture = std::make_shared<RenderTexture>(16, 16);
    MakeMesh(PrimitiveType::Cube, "Custom/UnlitDiffuse", {1, 1, 0, 1})->gameObject()->layer = 10;
    MeshRenderer* screen = MakeMesh(PrimitiveType::Quad, "Unlit/Texture", {1, 1, 1, 1});
    screen->transform()->SetLocalScale({4, 4, 1});
    screen->sharedMaterial()->SetMainTexture(inner->targetTexture);
    Bitmap shot = Draw();
    const auto& pixels = inner->targetTexture->pixels();
    ASSERT_EQ(pixels.size(), 16u * 16u);
    // Pixels are stored row by row, so 8 * 16 + 8 is the middle of the 16 x 16 texture and 0 a
    // corner, where only the background shows.
    Color32 middle = pixels[8 * 16 + 8], corner = pixels[0];
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.g, 255);
    EXPECT_EQ(middle.b, 0);
    EXPECT_EQ(corner.b, 255);
    ExpectColor(Centre(shot), {255, 255, 0});
    // Ten columns left of the middle is still on the enlarged quad but past the cube's picture.
    ExpectColor(At(shot, kWidth / 2 - 10, kHeight / 2), {0, 0, 255});  // the texture's border
}

TEST_F(RenderTest, TexturesAreUploadedOnceAndAgainWhenTheirPixelsChange) {
    MakeCamera();
    MeshRenderer* quad = MakeMesh(PrimitiveType::Quad, "Unlit/Texture", {1, 1, 1, 1});
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixels(std::vector<Color>(4, Color{0, 1, 0, 1}));
    texture->Apply();
    quad->sharedMaterial()->SetMainTexture(texture);
    ExpectColor(Centre(Draw()), {0, 255, 0});
    // Taken after the first draw as a base, so the checks count only uploads made later.
    int uploads = frames->renderer().textureUploads();
    ExpectColor(Centre(Draw()), {0, 255, 0});
    // An unchanged texture must be reused from one frame to the next.
    EXPECT_EQ(frames->renderer().textureUploads(), uploads);
    texture->SetPixels(std::vector<Color>(4, Color{1, 0, 1, 1}));
    // SetPixels alone changes only the texture's own copy; the GPU gets it after Apply.
    ExpectColor(Centre(Draw()), {0, 255, 0});  // not applied yet
    texture->Apply();
    ExpectColor(Centre(Draw()), {255, 0, 255});
    EXPECT_EQ(frames->renderer().textureUploads(), uploads + 1);
}

TEST_F(RenderTest, LinesTrailsAndParticlesAreDrawn) {
    MakeCamera();
    auto* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->SetWidth(0.5f, 0.5f);
    line->SetColors({0, 1, 1, 1}, {0, 1, 1, 1});
    Bitmap shot = Draw();
    ExpectColor(Centre(shot), {0, 255, 255});
    // Near the top edge, well clear of a line half a unit wide through the middle.
    ExpectColor(At(shot, kWidth / 2, 2), {0, 0, 0});
    // Hidden so that what glows in the middle next is the particle alone.
    line->SetEnabled(false);

    SceneObject* p = SceneObject::Create("Particles");
    auto* particles = p->AddComponent<ParticleSystem>();
    // Without speed the particle stays at the emitter, in the middle of the view.
    particles->startSpeed = 0;
    particles->startSize = 3;
    particles->startColor = particles->endColor = Color{1, 1, 1, 1};
    // No particles of its own accord; the one emitted below is the only one.
    particles->rateOverTime = 0;
    particles->Emit(1);
    Rgb glow = Centre(Draw());
    EXPECT_GT(glow.r, 100);
    // Equal red and blue show that the white particle was not tinted.
    EXPECT_EQ(glow.r, glow.b);
}

TEST_F(RenderTest, OutlineShaderDrawsAnOutlineAroundTheObject) {
    MakeCamera();
    MeshRenderer* sphere = MakeMesh(PrimitiveType::Sphere, "Custom/Outline", {1, 1, 1, 1});
    sphere->sharedMaterial()->SetColor("_OutlineColor", {1, 0, 0, 1});
    sphere->sharedMaterial()->SetFloat("_Outline", 0.4f);
    // Full white ambient brings the white body to 255 without any light.
    RenderSettings::ambientLight() = {1, 1, 1, 1};
    Bitmap shot = Draw();
    ExpectColor(Centre(shot), {255, 255, 255});
    // Just beyond the sphere's silhouette (radius 0.5 at distance 5) lies the outline.
    Camera* camera = Camera::main() ? Camera::main() : Camera::allCameras().front();
    // 0.7 units from the centre lies beyond the sphere's own radius of 0.5, so red there can only
    // be the outline.
    Vector3 edge = camera->WorldToScreenPoint({0.7f, 0, 0});
    ExpectColor(At(shot, int(edge.x), kHeight / 2), {255, 0, 0});
}

TEST_F(RenderTest, UnknownShaderIsDrawnDiffuseAndLoggedOnce) {
    MakeCamera();
    // The fallback is lit, so full ambient is needed for the material's blue to appear unchanged.
    RenderSettings::ambientLight() = {1, 1, 1, 1};
    MakeMesh(PrimitiveType::Cube, "Nowhere/Shader", {0, 0, 1, 1});
    ExpectColor(Centre(Draw()), {0, 0, 255});
    // A second frame meets the same unknown shader and must not log it again.
    Draw();
    int reports = 0;
    for (const LogEntry& e : log.entries())
        if (e.text.find("shader \"Nowhere/Shader\"") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

// A disabled camera without a target texture is not drawn at once by Render: the request waits for
// the next frame and lasts for that frame only.
TEST_F(RenderTest, ADisabledCameraRenderedByHandDrawsInTheNextFrameOnly) {
    Camera* back = MakeCamera({1, 0, 0, 1});
    Camera* manual = MakeCamera({0, 0, 1, 1});
    manual->rect = {0.5f, 0, 0.5f, 1};
    // Above the other camera's depth, so its half is drawn over the red and not covered by it.
    manual->depth = 3;
    manual->SetEnabled(false);
    // Needed for the engine frame further down, which has to be drawn through these frames for the
    // statistics and the capture to change.
    frames->Install(*engine);
    manual->Render();
    manual->Render();  // twice before the frame: drawn once
    EXPECT_EQ(Camera::pendingRenders().size(), 1u);
    frames->Draw();
    // The enabled camera and the requested one.
    EXPECT_EQ(frames->renderer().stats().cameras, 2);
    Bitmap shot = frames->Capture();
    ExpectColor(At(shot, 2, 2), {255, 0, 0});
    ExpectColor(At(shot, kWidth - 3, 2), {0, 0, 255});
    Frames(1);  // a new frame forgets the request
    EXPECT_TRUE(Camera::pendingRenders().empty());
    EXPECT_EQ(frames->renderer().stats().cameras, 1);
    // With the request gone, the right half shows the enabled camera's red again.
    ExpectColor(At(frames->Capture(), kWidth - 3, 2), {255, 0, 0});
    frames->Uninstall();
    (void)back;
}

TEST_F(RenderTest, EngineFramesAreDrawnAndScreenCaptureReturnsTheLastOne) {
    MakeCamera({1, 0, 1, 1});
    frames->Install(*engine);
    Frames(2);
    // One drawing for each engine frame while installed.
    EXPECT_EQ(frames->framesDrawn(), 2);
    Bitmap captured = ScreenCapture::Capture(kWidth, kHeight);
    ExpectColor(Centre(captured), {255, 0, 255});
    frames->Uninstall();
    Frames(1);
    // Once uninstalled, engine frames go on but no longer draw here.
    EXPECT_EQ(frames->framesDrawn(), 2);
    ExpectColor(Centre(ScreenCapture::Capture(kWidth, kHeight)), {0, 0, 0});  // the blank frame again
}

TEST_F(RenderTest, ProgramThatDoesNotCompileGivesTheDriversLog) {
    std::string error;
    const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    // Failure is reported as program 0, with the stage's name in front of the driver's text.
    EXPECT_EQ(CompileProgram(vertex, "#version 330 core\nvoid main() { undefined_name; }\n", &error), 0u);
    EXPECT_NE(error.find("fragment shader: "), std::string::npos) << error;
    // Longer than the bare prefix, so the driver did add its message, whose wording differs
    // between drivers.
    EXPECT_GT(error.size(), std::string("fragment shader: ").size());
    GLuint ok = CompileProgram(vertex, "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n", &error);
    EXPECT_NE(ok, 0u);
    // The program belongs to the caller, who has to delete it.
    glDeleteProgram(ok);
}

TEST_F(RenderTest, TextureCacheUploadsByVersionAndForgetsFreedTextures) {
    TextureCache cache;
    const uint8_t red[4] = {255, 0, 0, 255};
    // Only its address matters, as the identity under which the cache files the pixels.
    int key = 0;
    GLuint a = cache.Get(&key, 1, 1, 1, red, true);
    // Same key and same version: the texture comes back without an upload.
    EXPECT_EQ(cache.Get(&key, 1, 1, 1, red, true), a);
    EXPECT_EQ(cache.uploads(), 1);
    // The pixels are the same array; the raised version alone causes the upload.
    EXPECT_EQ(cache.Get(&key, 2, 1, 1, red, true), a);  // same GL texture, new pixels
    EXPECT_EQ(cache.uploads(), 2);
    // A null key yields the cache's white texture, which the size checks below don't count.
    EXPECT_EQ(cache.Get(nullptr, 0, 0, 0, nullptr, true), cache.white());

    auto texture = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<Texture> asTexture = texture;
    EXPECT_NE(cache.Get(asTexture), cache.white());
    EXPECT_EQ(cache.size(), 2u);
    texture.reset();
    // Both pointers own the texture, so both must go before the sweep can find it freed.
    asTexture.reset();
    cache.Sweep();
    EXPECT_EQ(cache.size(), 1u);  // the keyed pixels stay until forgotten
    // Raw keys have no owner the cache could watch, so whoever passed one in must forget it.
    cache.Forget(&key);
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace eng::render
