/*
 * Checks how a camera maps points between world, screen and viewport, and when it renders. The
 * fixture sets the screen to 800 x 600, from which the pixel numbers in the tests follow. Mapping
 * tests compare converted points and rays; rendering tests register callbacks and then step the
 * engine with Frames or call Render directly. Camera::main, allCameras and pendingRenders are
 * shared by the cameras, so disabling or destroying one has to show up there.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

class CameraTest : public test::EngineTest {
protected:
    CameraTest() { Screen::SetSize(800, 600); }

    Camera* MakeCamera(bool ortho, Rect viewport) {
        SceneObject* o = SceneObject::Create("Main Camera");
        o->tag = "MainCamera";
        // Moved off the origin and turned about three axes, so that a swapped axis or sign in a
        // conversion shows up.
        o->transform()->SetPosition({1, 2, -10});
        o->transform()->SetRotation(Quaternion::Euler(10, 20, 5));
        auto* cam = o->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->rect = viewport;
        return cam;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Case {
    bool ortho;
    Rect viewport;
};

TEST_F(CameraTest, WorldScreenAndViewportPointsRoundTrip) {
    const Case cases[] = {{false, {0, 0, 1, 1}}, {true, {0, 0, 1, 1}}, {false, {0.1f, 0.25f, 0.3f, 0.6f}},
                          {true, {0.5f, 0, 0.5f, 0.33f}}};
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 20}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.ortho, c.viewport);
        for (Vector3 p : points) {
            SCOPED_TRACE(testing::Message() << "ortho=" << c.ortho << " rect=" << c.viewport.ToString() << " p=" << p.x);
            // The z of a screen point carries its depth in front of the camera; without it the way
            // back would give a whole ray and not one point.
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
        }
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftOfTheViewport) {
    SceneObject* o = SceneObject::Create("Cam");
    auto* cam = o->AddComponent<Camera>();  // at the origin looking along +Z
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(cam->pixelRect(), (Rect{400, 300, 400, 300}));
    // A point straight ahead lands in the middle of the viewport; one up and right of it lands
    // up and right on screen (y grows upwards).
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    // The viewport starts at (400, 300) and measures 400 x 300, so its middle is (400 + 200, 300 +
    // 150). z is the distance of 10.
    ExpectNear(centre, {600, 450, 10});
    Vector3 upRight = cam->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, centre.x);
    EXPECT_GT(upRight.y, centre.y);
    ExpectNear(cam->ScreenToViewportPoint({400, 300, 5}), {0, 0, 5});
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 0}), {800, 600, 0});
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    auto* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 2;
    Vector3 top = cam->WorldToViewportPoint({0, 2, 5});
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    // Half the width is the half height times the aspect: 2 * 800 / 600 = 2.67.
    Vector3 right = cam->WorldToViewportPoint({2 * 800.0f / 600.0f, 0, 5});
    EXPECT_NEAR(right.x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {0.2f, 0.1f, 0.7f, 0.8f});
        Vector3 target{2, 1, 6};
        Vector3 screen = cam->WorldToScreenPoint(target);
        Ray ray = cam->ScreenPointToRay(screen);
        // Viewport z is the depth along the view, so the ray's origin has to lie nearClipPlane
        // deep.
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
        Vector3 toTarget = target - ray.origin;
        // The cross product of two unit vectors has length 0 when they are parallel.
        EXPECT_NEAR(Vector3::Cross(toTarget.normalized(), ray.direction).magnitude(), 0, 1e-3f) << ortho;
        // Orthographic rays run parallel to the view, whereas perspective rays fan out.
        if (ortho) ExpectNear(ray.direction, cam->transform()->forward());
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, MainCameraIsTheEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = SceneObject::Create("Other")->AddComponent<Camera>();
    Camera* main = MakeCamera(false, {0, 0, 1, 1});
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, AfterRenderRunsPerCameraInDepthOrderEachFrame) {
    Camera* a = SceneObject::Create("A")->AddComponent<Camera>();
    Camera* b = SceneObject::Create("B")->AddComponent<Camera>();
    // Lower depth renders first: B at -1 goes before A at 5, although A was created first.
    a->depth = 5;
    b->depth = -1;
    std::vector<std::string> order;
    a->AddAfterRender([&](Camera& c) { order.push_back(c.name()); });
    int id = b->AddAfterRender([&](Camera& c) { order.push_back(c.name()); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
    b->RemoveAfterRender(id);
    Frames(1);
    EXPECT_EQ(order.back(), "A");
    // Two calls in the first frame and one in the second.
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(a->renderCount(), 2);
}

TEST_F(CameraTest, PixelRectIsSetInScreenPixelsAndReadBackTheSame) {
    auto* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    cam->SetPixelRect({200, 150, 400, 300});
    // 200 / 800 and 150 / 600 are 0.25, 400 / 800 and 300 / 600 are 0.5; these are exact in
    // binary, so EXPECT_EQ can be used.
    EXPECT_EQ(cam->rect, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(cam->pixelRect(), (Rect{200, 150, 400, 300}));
}

TEST_F(CameraTest, RenderByHandCountsADisabledCameraAndRunsItsCallbacksAtOnce) {
    auto* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    cam->SetEnabled(false);
    int calls = 0;
    cam->AddAfterRender([&](Camera&) { ++calls; });
    Frames(1);
    EXPECT_EQ(cam->renderCount(), 0);  // a disabled camera is not drawn by the frame
    // Render counts and runs the callbacks at once but queues the camera; the next frame empties
    // the queue without counting it again.
    cam->Render();
    EXPECT_EQ(cam->renderCount(), 1);
    EXPECT_EQ(cam->manualRenderCount(), 1);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(Camera::pendingRenders().size(), 1u);
    EXPECT_EQ(Camera::pendingRenders()[0], cam);
    Frames(1);
    EXPECT_TRUE(Camera::pendingRenders().empty());
    EXPECT_EQ(cam->renderCount(), 1);
    // Queued once more and then destroyed: the list has to drop the pointer, which would otherwise
    // dangle.
    cam->Render();
    DestroyImmediate(cam->gameObject());
    EXPECT_TRUE(Camera::pendingRenders().empty());  // a destroyed camera is not drawn
}

}  // namespace
}  // namespace eng
