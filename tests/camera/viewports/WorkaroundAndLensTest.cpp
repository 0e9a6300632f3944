/*
 * Runs T110Hacker and CameraMask through simulated frames and checks the cameras they drive. The
 * workaround tests build a problem camera, panels and blockers, then count the manual renders and
 * look at the background camera's clear flags while a render is under way. The lens tests share
 * the Lens fixture, whose constructor wires up the mask and runs one frame, so each test begins
 * with an initialised lens that is switched off. From there they move the mask with clicks, drags
 * or SetTarget and compare the result with rays and screen points of the main camera.
 */
#include "camera/rig/MCSGDefault.h"
#include "camera/viewports/CameraMask.h"
#include "camera/viewports/T110Hacker.h"
#include "tests/camera/viewports/ViewportsFixture.h"

namespace tomo::test {
namespace {

// --- the tablet workaround --------------------------------------------------------------------

struct HackCase {
    const char* name;
    const char* model;
    bool panelShown, blockerShown;
    int renders;  // in 1 s: first after 0.2 s, then every 0.3 s
};

// Each case gets a fresh fixture, so render counts and timers start from zero.
class Workaround : public ViewportTest, public ::testing::WithParamInterface<HackCase> {};

TEST_P(Workaround, TheTroublesomeCameraIsDrawnByHandOnlyWhileAPanelShowsAndNoBlockerDoes) {
    const HackCase& c = GetParam();
    Device("Android", c.model);
    eng::SceneObject* problem = eng::SceneObject::Create("Problem");
    auto* problemCam = problem->AddComponent<eng::Camera>();
    eng::SceneObject* panel = eng::SceneObject::Create("Panel");
    eng::SceneObject* blocker = eng::SceneObject::Create("Blocker");
    panel->SetActive(c.panelShown);
    blocker->SetActive(c.blockerShown);
    auto* hack = eng::SceneObject::Create("Hack")->AddComponent<T110Hacker>();
    hack->problemCamera = problemCam;
    // The empty entry comes first on purpose: the search has to go on past it to find the real
    // panel.
    hack->renderPanels = {eng::Ref<eng::SceneObject>(), panel};  // an empty entry is skipped
    hack->blockers = {blocker};
    const bool device = std::string(c.model).find("T110") != std::string::npos;
    Frames(60);
    // On the tablet the camera stays disabled in the blocked and panel-less cases too, so nothing
    // but the manual renders can draw it.
    EXPECT_EQ(problemCam->enabled(), !device);
    EXPECT_EQ(problemCam->manualRenderCount(), c.renders);
    // The repeating call keeps running on the device even when nothing is drawn. Panels and
    // blockers are therefore looked at on each call, and do not decide whether the timer runs.
    EXPECT_EQ(hack->IsInvoking("RenderCamera"), device);
}

// Renders fall at 0.2, 0.5 and 0.8 s and the next is due at 1.1 s, hence 3 within the second. Each
// other row changes one input of the first row, and that alone brings the count to 0.
INSTANTIATE_TEST_SUITE_P(Table, Workaround,
                         ::testing::Values(HackCase{"panelShown", "SM-T110", true, false, 3},
                                           HackCase{"blocked", "SM-T110", true, true, 0},
                                           HackCase{"noPanel", "SM-T110", false, false, 0},
                                           HackCase{"otherDevice", "SM-T210", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewportTest, TheBackgroundCameraClearsOnlyDepthWhileTheCameraIsDrawnByHand) {
    Device("Android", "SM-T110");
    eng::SceneObject* rig = eng::SceneObject::Create("Rig");
    rig->AddComponent<eng::Camera>();
    auto* rigDefault = rig->AddComponent<MCSGDefault>();
    ASSERT_NE(rigDefault->GetBackgroundCamera(), nullptr);
    eng::Camera* background = rigDefault->GetBackgroundCamera();
    // A value other than Depth, so that both the switch during the render and the return
    // afterwards can be seen.
    background->clearFlags = eng::CameraClearFlags::SolidColor;
    auto* problemCam = eng::SceneObject::Create("Problem")->AddComponent<eng::Camera>();
    std::vector<eng::CameraClearFlags> seen;
    // Samples the flags right after the problem camera has rendered, because by the end of the
    // frame they are already restored.
    problemCam->AddAfterRender([&](eng::Camera&) { seen.push_back(background->clearFlags); });
    auto* hack = eng::SceneObject::Create("Hack")->AddComponent<T110Hacker>();
    hack->problemCamera = problemCam;
    hack->renderPanels = {eng::SceneObject::Create("Panel")};
    hack->mainCam = rigDefault;
    // Lets the component start before it is called directly. The test runs two frames in all, well
    // short of the first timed call at 0.2 s, so the single render seen below comes from the
    // direct call.
    Frames(1);
    hack->RenderCamera();
    EXPECT_TRUE(seen.empty());  // drawn in the next frame
    Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], eng::CameraClearFlags::Depth);
    EXPECT_EQ(background->clearFlags, eng::CameraClearFlags::SolidColor);  // back at the frame's end
    EXPECT_FALSE(problemCam->enabled());
}

// --- the lens ---------------------------------------------------------------------------------

class Lens : public ViewportTest {
protected:
    // The lens sits exactly where the main camera does, with a narrower view of 20 degrees. The
    // mask has to be assigned before the first frame, since a CameraMask without one removes
    // itself. That frame then initialises the lens, which the tests rely on.
    Lens() {
        eng::Screen::SetSize(800, 600);
        camObject->transform()->SetPosition({0, 0, -10});
        camObject->transform()->SetRotation(eng::Quaternion::identity);
        lensObject = eng::SceneObject::Create("Lens");
        lensObject->transform()->SetPosition({0, 0, -10});
        lensCam = lensObject->AddComponent<eng::Camera>();
        lensCam->fieldOfView = 20;
        maskObject = eng::SceneObject::Create("Mask", lensObject);
        ring = eng::SceneObject::Create("Ring", lensObject);
        lens = lensObject->AddComponent<CameraMask>();
        lens->mask = maskObject->transform();
        Frames(1);
    }
    eng::SceneObject* lensObject = nullptr;
    eng::SceneObject* maskObject = nullptr;
    eng::SceneObject* ring = nullptr;
    eng::Camera* lensCam = nullptr;
    CameraMask* lens = nullptr;
};

// The mask is expected at z = -10 + 0.3 + 2 = -7.7, straight ahead of the main camera. Its scale
// is the lens's field of view over 60, times 0.2: 20 / 60 * 0.2, about 0.067. Ring, the lens's
// other child, goes on and off together with the lens camera.
TEST_F(Lens, StartsOffWithTheMainViewportAndTheMaskAtTheCentre) {
    ASSERT_TRUE(lens->initialized());
    EXPECT_FALSE(lens->maskEnabled());
    EXPECT_FALSE(lensCam->enabled());
    EXPECT_FALSE(ring->activeSelf());
    ExpectRect(lensCam->rect, mainCamera->rect);
    // `depth` along the ray, which starts on the near plane (0.3).
    ExpectNear(maskObject->transform()->position(), {0, 0, -10 + 0.3f + 2});
    EXPECT_NEAR(maskObject->transform()->localScale().x, 20.0f / 60 * 0.2f, 1e-5f);
    lens->SetState(true);
    EXPECT_TRUE(lensCam->enabled());
    EXPECT_TRUE(ring->activeSelf());
}

TEST_F(Lens, DraggedBeyondTheScreenTheMaskStopsAtTheEdgeOfTheRectangle) {
    lens->WasClicked({400, 300});
    lens->WasDraggedAbs({{5000, 300}, {4600, 0}});
    EXPECT_FLOAT_EQ(lens->targetPos().x, 400);  // the right edge: half the width from the centre
    EXPECT_FLOAT_EQ(lens->targetPos().y, 0);
    lens->WasDraggedAbs({{-100, -900}, {0, 0}});
    EXPECT_FLOAT_EQ(lens->targetPos().x, -400);
    EXPECT_FLOAT_EQ(lens->targetPos().y, -300);
    // The mask stays under the pointer in the main view, at the bottom-left corner, however the
    // lens turned to aim there.
    eng::Vector3 onScreen = mainCamera->WorldToScreenPoint(maskObject->transform()->position());
    // Target (-400, -300) plus the centre (400, 300) is screen point (0, 0).
    EXPECT_NEAR(onScreen.x, 0, 0.5f);
    EXPECT_NEAR(onScreen.y, 0, 0.5f);
}

// The mask is at screen (450, 320) and the click at (460, 320), which leaves an offset of (10, 0).
// The drag to (560, 370) is (160, 70) from the centre, and taking off the offset gives (150, 70).
// Without the offset the mask would jump under the pointer when a drag begins.
TEST_F(Lens, AClickKeepsTheMasksOffsetFromThePointerWhileDragged) {
    lens->SetTarget({50, 20});
    lens->WasClicked({400 + 60, 300 + 20});  // 10 px right of the mask
    lens->WasDraggedAbs({{400 + 160, 300 + 70}, {100, 50}});
    EXPECT_FLOAT_EQ(lens->targetPos().x, 150);
    EXPECT_FLOAT_EQ(lens->targetPos().y, 70);
    lens->Reset();
    EXPECT_FLOAT_EQ(lens->targetPos().x, 0);
}

struct AimCase {
    float compensation;
    eng::Vector2 aimOffset;  // where the lens looks, from the centre, for a mask 200 px right, 100 px up
};

class LensAim : public Lens, public ::testing::WithParamInterface<AimCase> {};

TEST_P(LensAim, TheLensLooksThroughTheMainCameraAtTheCompensatedPoint) {
    lens->compensation = GetParam().compensation;
    lens->SetTarget({200, 100});
    eng::Vector2 aim = eng::Vector2{400, 300} + GetParam().aimOffset;
    eng::Ray ray = mainCamera->ScreenPointToRay({aim.x, aim.y, 0});
    // The point 2 units along the ray from the near plane, the same depth at which the mask is
    // placed.
    eng::Vector3 aimPoint = ray.origin + ray.direction.normalized() * 2;
    eng::Vector3 toAim = (aimPoint - lensObject->transform()->position()).normalized();
    // Both sides are unit vectors, so the comparison covers direction alone.
    ExpectNear(lensObject->transform()->forward(), toAim);
    // The mask faces the lens.
    eng::Vector3 toLens = (lensObject->transform()->position() - maskObject->transform()->position()).normalized();
    // Compared in world space, because the mask is a child of the lens object and is carried along
    // when the lens turns.
    ExpectNear(maskObject->transform()->forward(), toLens);
}

// Compensation scales the aim between the screen centre (0) and the mask (1): 0.5 turns (200, 100)
// into (100, 50). Values outside that range are clamped, so 2 acts like 1 and -1 like 0.
INSTANTIATE_TEST_SUITE_P(Table, LensAim,
                         ::testing::Values(AimCase{1, {200, 100}}, AimCase{2, {200, 100}}, AimCase{0.5f, {100, 50}},
                                           AimCase{0, {0, 0}}, AimCase{-1, {0, 0}}));

// The viewport is copied again after start-up, and one frame is enough for a change to arrive.
TEST_F(Lens, TheLensFollowsTheMainViewportWhenItMoves) {
    mainCamera->rect = {0.3f, 0, 0.7f, 1};
    Frames(1);
    ExpectRect(lensCam->rect, {0.3f, 0, 0.7f, 1});
}

struct ZCase {
    const char* name;
    bool development;
    bool toggles;
};

class LensKey : public Lens, public ::testing::WithParamInterface<ZCase> {};

TEST_P(LensKey, ZTogglesTheLensOnlyInDevelopmentBuilds) {
    // The lens has already had its first frame in the fixture's constructor, so this flag takes
    // effect only if it is read after initialisation.
    engine->developmentBuild = GetParam().development;
    eng::Input::Feed().KeyDown("z");
    // Puts the press and the release in separate frames; the two frames run below play both.
    eng::Input::Feed().NextFrame();
    eng::Input::Feed().KeyUp("z");
    Frames(2);
    // The lens starts off, so exactly one toggle leaves it on. A second one, on the release for
    // instance, would switch it off again.
    EXPECT_EQ(lens->maskEnabled(), GetParam().toggles);
    EXPECT_EQ(lensCam->enabled(), GetParam().toggles);
}

INSTANTIATE_TEST_SUITE_P(Table, LensKey,
                         ::testing::Values(ZCase{"development", true, true}, ZCase{"release", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Built on ViewportTest because the Lens fixture always assigns a mask. Only the component goes
// away; its object stays and can still be queried.
TEST_F(ViewportTest, ALensWithoutAMaskWarnsAndRemovesItself) {
    eng::SceneObject* o = eng::SceneObject::Create("Lens");
    o->AddComponent<eng::Camera>();
    o->AddComponent<CameraMask>();
    Frames(2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "CameraMask: mask not defined"));
    EXPECT_EQ(o->GetComponent<CameraMask>(), nullptr);
}

}  // namespace
}  // namespace tomo::test
