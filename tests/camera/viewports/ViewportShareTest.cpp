/*
 * Tests how the main camera's viewport makes room for a panel and which other cameras follow it. A
 * share reaches the camera through MCamViewportControl, either from a direct ApplyShare call or
 * from ContentMenu's percentageShowing, read as frames pass. MCSViewPort takes a size and an
 * origin and hands them on to its sub camera, while a copying camera picks up its guide's rect
 * later. The remaining tests cover requests that leave the main viewport alone: on one tablet
 * model with certain applications, and on an object without a camera.
 */
#include "camera/viewports/MCACopyOtherCameraRect.h"
#include "camera/viewports/MCamViewportControl.h"
#include "camera/viewports/T110Hacker.h"
#include "panels/content/menu/ContentMenu.h"
#include "shell/interface/InterfaceInitializer.h"
#include "tests/camera/viewports/ViewportsFixture.h"

namespace tomo::test {
namespace {

struct ShareCase {
    const char* name;
    bool portrait;
    // The part of the screen that the panel takes; the camera gets the rest, 1 - 0.3 = 0.7. The
    // panel's part lies at the left in landscape and at the bottom in portrait, so the share moves
    // x or y.
    float share;
    eng::Rect rect;
};

class ViewportShare : public ViewportTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ViewportShare, TheMainViewportLeavesThePanelItsShare) {
    const ShareCase& c = GetParam();
    if (c.portrait) {
        // The screen becomes portrait before InterfaceInitializer is added, so the initializer
        // meets the final size. The landscape rows do without it and expect isVertical() to be
        // false.
        eng::Screen::SetSize(720, 1280);
        eng::SceneObject::Create("Managers")->AddComponent<InterfaceInitializer>();
    }
    auto* control = eng::SceneObject::Create("Viewports")->AddComponent<MCamViewportControl>();
    Frames(1);
    ASSERT_TRUE(control->targetCamera);
    EXPECT_EQ(control->targetCamera->gameObject(), camObject);  // added to the default camera
    // Fatal, because with the wrong orientation the rect below would differ along the other axis
    // and hide the real cause.
    ASSERT_EQ(InterfaceInitializer::isVertical(), c.portrait);
    control->ApplyShare(c.share);
    ExpectRect(mainCamera->rect, c.rect);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ViewportShare,
    ::testing::Values(ShareCase{"landscape", false, 0.3f, {0.3f, 0, 0.7f, 1}},
                      ShareCase{"portrait", true, 0.3f, {0, 0.3f, 1, 0.7f}},
                      ShareCase{"landscapeWide", false, 0.6f, {0.6f, 0, 0.4f, 1}},
                      ShareCase{"portraitClosed", true, 0, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewportTest, TheSameShareAgainChangesNothingAndTheShareIsReadFromThePanelEveryFrame) {
    auto* control = eng::SceneObject::Create("Viewports")->AddComponent<MCamViewportControl>();
    Frames(1);
    ExpectRect(mainCamera->rect, {0, 0, 1, 1});  // before the panel shows, the scene's viewport stays
    ContentMenu::instance().percentageShowing = 0.3f;
    Frames(1);
    ExpectRect(mainCamera->rect, {0.3f, 0, 0.7f, 1});
    // The share applied last is kept here. A new value equal to it causes no write, which is why
    // the rect set by hand below survives.
    EXPECT_FLOAT_EQ(control->lastProp, 0.3f);
    mainCamera->rect = {0, 0, 0.5f, 0.5f};  // moved by someone else: the same share leaves it
    Frames(1);
    ExpectRect(mainCamera->rect, {0, 0, 0.5f, 0.5f});
    // 0 differs from the remembered 0.3, so the viewport is written again and replaces the rect
    // set by hand.
    ContentMenu::instance().percentageShowing = 0;
    Frames(1);
    ExpectRect(mainCamera->rect, {0, 0, 1, 1});
}

TEST_F(ViewportTest, TheSubCameraSharesTheViewportAndACopyFollowsItsGuide) {
    auto* viewport = camObject->AddComponent<MCSViewPort>();
    eng::SceneObject* second = eng::SceneObject::Create("Second");
    auto* secondCam = second->AddComponent<eng::Camera>();
    auto* secondController = second->AddComponent<MCam>();
    secondController->delayRestore = false;
    secondController->targetCamera = secondCam;
    viewport->subCamera = secondController;
    eng::SceneObject* copy = eng::SceneObject::Create("Copy");
    auto* copyCam = copy->AddComponent<eng::Camera>();
    copy->AddComponent<MCACopyOtherCameraRect>()->guide = mainCamera;
    Frames(1);
    // The size comes first and the origin second, the reverse of the order in a Rect: the result
    // is x 0.25, y 0.1, width 0.5, height 0.8.
    viewport->SetProp({0.5f, 0.8f}, {0.25f, 0.1f});
    ExpectRect(mainCamera->rect, {0.25f, 0.1f, 0.5f, 0.8f});
    ExpectRect(secondCam->rect, {0.25f, 0.1f, 0.5f, 0.8f});
    // The sub camera is set within SetProp itself, but the copy follows its guide only when a
    // frame runs.
    Frames(1);
    ExpectRect(copyCam->rect, {0.25f, 0.1f, 0.5f, 0.8f});
}

struct BlockCase {
    const char* name;
    const char* platform;
    const char* model;
    const char* app;
    bool blocked;
};

class BlockedViewport : public ViewportTest, public ::testing::WithParamInterface<BlockCase> {};

// Blocking needs three things at once: the Android platform, a model name that contains "T110",
// and one of two application names. The last three rows each break one of them. A model with other
// characters around the match, such as "GT-T110X", still counts.
TEST_P(BlockedViewport, TheTabletWorkaroundKeepsTheViewportOfTwoApps) {
    const BlockCase& c = GetParam();
    Device(c.platform, c.model);
    AppName(c.app);
    auto* viewport = camObject->AddComponent<MCSViewPort>();
    EXPECT_EQ(T110Hacker::ShouldBlockCameraRect(), c.blocked);
    // The call is made in the blocked rows as well; there it has no effect and the camera keeps
    // the full screen.
    viewport->SetProp({0.7f, 1}, {0.3f, 0});
    ExpectRect(mainCamera->rect, c.blocked ? eng::Rect{0, 0, 1, 1} : eng::Rect{0.3f, 0, 0.7f, 1});
}

INSTANTIATE_TEST_SUITE_P(Table, BlockedViewport,
                         ::testing::Values(BlockCase{"zintora", "Android", "SM-T110", "Zintora", true},
                                           BlockCase{"ruskavel", "Android", "GT-T110X", "Ruskavel", true},
                                           BlockCase{"otherApp", "Android", "SM-T110", "Book", false},
                                           BlockCase{"otherModel", "Android", "SM-T210", "Zintora", false},
                                           BlockCase{"desktop", "LinuxPlayer", "T110", "Zintora", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewportTest, WithoutATargetTheViewportIgnoresRequests) {
    eng::SceneObject* bare = eng::SceneObject::Create("Bare");
    auto* viewport = bare->AddComponent<MCSViewPort>();
    // The object has no camera, so targetCam stays empty. SetProp then returns without effect and
    // does not fall back to the main camera.
    EXPECT_FALSE(viewport->targetCam);
    viewport->SetProp({0.5f, 0.5f}, {0.5f, 0.5f});
    ExpectRect(mainCamera->rect, {0, 0, 1, 1});
}

}  // namespace
}  // namespace tomo::test
