// The top bar: its parts and buttons, showing and hiding, the pull handle, the full-screen
// button and the stretch between its holders.
#include <gtest/gtest.h>

#include "engine/core/scenes/Scene.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/bars/FitWidthToTopMenu.h"
#include "panels/bars/FullscreenButton.h"
#include "panels/bars/TopMenuDragger.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/widgets/motion/ExternalAnchors.h"
#include "shell/interface/CanvasManager.h"
#include "tests/panels/bars/BarsFixture.h"

namespace tomo::test {
namespace {

// The tests drive the top bar through its static functions and through components found under its
// object, then read the bar's state back. A bare ContentMenu template is supplied in the
// constructor, before a test body can start the side panel. Named parts are looked up from the
// bar's root object and buttons are pressed directly, without pointer input. What the animator or
// a per-frame update changes is checked only after Frames has run. The pivot height tells where
// the bar really is: 1 when shown, 0 when hidden.
class TopMenuTest : public BarsTest {
protected:
    TopMenuTest() { Style("ContentMenu", R"({"name": "Panel", "transform": {"type": "RectTransform"}})"); }
    eng::SceneObject* Part(const char* name) { return TopMenu::instance().topMenuGO->FindDescendant(name, true); }
    void Press(const char* name) { Part(name)->GetComponent<eng::Button>()->Press(); }
    float PivotY() { return TopMenu::instance().myTransform->pivot().y; }
};

TEST_F(TopMenuTest, MadeOnTheOverlayCanvasWithItsNamedParts) {
    TopMenu& bar = TopMenu::instance();
    EXPECT_EQ(bar.gameObject()->name, "TopMenu");
    ASSERT_TRUE(bar.topMenuGO);
    EXPECT_EQ(bar.topMenuGO->name, "TopMenu");
    EXPECT_EQ(bar.topMenuGO->parent()->name, "OverlayCanvas");
    // Each static getter is paired with the name of the object it must return, so a failure names
    // the holder that is wrong.
    const std::pair<eng::RectTransform*, const char*> holders[] = {
        {TopMenu::GetBreadcrumbsHolder(), "BreadcrumbsAnchor"}, {TopMenu::GetBottomAnchor(), "BottomAnchor"},
        {TopMenu::GetSpecialButtonsHolder(), "BtnsHolder"}, {TopMenu::GetExtraButtonsHolder(), "ExtraButtonsHolder"},
        {TopMenu::GetRightSideExtraHolder(), "RightSideExtraHolder"}};
    for (const auto& [rect, name] : holders) {
        ASSERT_NE(rect, nullptr) << name;
        EXPECT_EQ(rect->gameObject()->name, name);
    }
    EXPECT_FLOAT_EQ(TopMenu::GetTopMenuHeightInPercentage(), 60.0f / 720.0f);
    EXPECT_TRUE(Part("FullscreenBtn")->activeSelf());
}

// On a canvas scaled with the screen the bar's 60 units are drawn smaller or larger: the share
// is of what is drawn.
TEST_F(TopMenuTest, HeightShareIsOfTheBarAsDrawnOnAScaledCanvas) {
    TopMenu::instance();
    auto* scaler = CanvasManager::GetOverlayCanvasGO()->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};
    for (int height : {360, 720, 1080}) {
        // The widths come out as 640, 1280 and 1920, the same proportions as the 640 by 360
        // reference. The bar is drawn 60, 120 and 180 pixels high, one sixth of the screen each
        // time.
        eng::Screen::SetSize(height * 16 / 9, height);
        Frames(1);
        EXPECT_NEAR(TopMenu::GetTopMenuHeightInPercentage(), 60.0f / 360.0f, 1e-5) << height;
    }
}

TEST_F(TopMenuTest, NextAndPreviousButtonsWalkTheSteps) {
    UseTrack(kBarsTrack);
    Press("NextButton");
    EXPECT_EQ(TrackManager::GetSelectedStep()->Id(), "a");
    Frames(2);
    // Two presses with no frame between them both count: the selection moves on from a to c.
    Press("NextButton");
    Press("NextButton");
    EXPECT_EQ(TrackManager::GetSelectedStep()->Id(), "c");
    Frames(2);
    Press("PrevButton");
    EXPECT_EQ(TrackManager::GetSelectedStep()->Id(), "b");
}

TEST_F(TopMenuTest, ShownAndHiddenThroughTheAnimator) {
    // Hidden before the animator's first frame, the bar stays hidden.
    TopMenu::Hide();
    EXPECT_FALSE(TopMenu::IsShowing());
    Frames(2);
    EXPECT_FALSE(TopMenu::IsShowing());
    EXPECT_FLOAT_EQ(PivotY(), 0);
    // IsShowing answers for the requested state at once, while the pivot follows only when a frame
    // has run.
    TopMenu::Show();
    EXPECT_TRUE(TopMenu::IsShowing());
    Frames(1);
    EXPECT_FLOAT_EQ(PivotY(), 1);
    TopMenu::Hide();
    EXPECT_FALSE(TopMenu::IsShowing());
    // Hide clears the animator's flag immediately, before the pivot has moved.
    EXPECT_FALSE(TopMenu::instance().myAnimator->GetBool("Showing"));
    Frames(2);
    EXPECT_FLOAT_EQ(PivotY(), 0);
    TopMenu::Show();
    Frames(2);
    EXPECT_TRUE(TopMenu::IsShowing());
    EXPECT_FLOAT_EQ(PivotY(), 1);
}

TEST_F(TopMenuTest, TheHomeButtonLeadsToTheScenesMenuOnlyWithoutASettingsMenu) {
    Press("TopLogo");
    Frames(1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Lab");
    // Only the style differs between the two presses, so it alone decides whether the button
    // leaves Lab for Other.
    StyleManager::SetCurrentStyle(StyleManager::Style::SimpleHorizontal);
    Press("TopLogo");
    Frames(1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Other");
}

TEST_F(TopMenuTest, TheHandleHidesAndShowsTheBarAndGlidesToItsRest) {
    auto* handleObject = eng::SceneObject::Create("Handle", TopMenu::instance().topMenuGO.get(), &eng::TypeOf<eng::RectTransform>());
    auto* handle = handleObject->AddComponent<TopMenuDragger>();
    // Reads the position anew at each call, as drags and frames keep changing it.
    auto y = [&] { return static_cast<eng::RectTransform*>(handleObject->transform())->anchoredPosition().y; };
    eng::PointerEventData d;
    handle->OnPointerDown(d);
    d.delta = {0, 30};  // 10 units up
    handle->OnDrag(d);
    EXPECT_FLOAT_EQ(y(), 10);
    EXPECT_TRUE(TopMenu::IsShowing());
    // Another 10 units would give 20, but the handle stops at 18, and reaching that height hides
    // the bar.
    handle->OnDrag(d);  // clamped at the hidden height
    EXPECT_FLOAT_EQ(y(), 18);
    EXPECT_FALSE(TopMenu::IsShowing());
    // 90 pixels down are 30 units: 18 - 30 = -12, which is clamped to 0 and shows the bar again.
    d.delta = {0, -90};
    handle->OnDrag(d);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_TRUE(TopMenu::IsShowing());
    handle->OnPointerUp(d);
    EXPECT_FLOAT_EQ(y(), 0);  // the glide starts on the next frame
    Frames(18);  // 20 units a second
    EXPECT_NEAR(y(), 6, 1e-3f);
    // Thirty more frames would add 10 units to the 6 already covered, but the glide ends at the
    // rest height of 12.
    Frames(30);
    EXPECT_FLOAT_EQ(y(), 12);
    // A click flips the current state, so two clicks bring the bar back.
    handle->OnPointerClick(d);
    EXPECT_FALSE(TopMenu::IsShowing());
    handle->OnPointerClick(d);
    EXPECT_TRUE(TopMenu::IsShowing());
}

TEST_F(TopMenuTest, FullScreenHidesAndRestoresTheBarAndTheSidePanelTogether) {
    ContentMenu::StartUp();
    ContentMenu::UnlockPanel();
    ContentMenu::Show();
    // The rest proves nothing unless the side panel is open first, so the test stops here if it is
    // not.
    ASSERT_TRUE(ContentMenu::IsShowing());
    auto* button = Part("FullscreenBtn")->GetComponent<FullscreenButton>();
    // With the bar hidden but the side panel still open, the state does not count as full screen.
    // The next press therefore completes full screen instead of leaving it.
    TopMenu::Hide();
    Frames(1);
    EXPECT_FALSE(FullscreenButton::IsFullScreen());
    EXPECT_EQ(button->iconShown, "GoFullScreen");
    Press("FullscreenBtn");
    EXPECT_FALSE(ContentMenu::IsShowing());
    EXPECT_TRUE(FullscreenButton::IsFullScreen());
    // IsFullScreen changes with the press itself; the icon is compared after a frame.
    Frames(1);
    EXPECT_EQ(button->iconShown, "BackFullScreen");
    Press("FullscreenBtn");
    EXPECT_TRUE(TopMenu::IsShowing());
    // Leaving full screen opens the side panel again at a 0.3 share.
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0.3f);
    Frames(1);
    EXPECT_EQ(button->iconShown, "GoFullScreen");
}

TEST_F(TopMenuTest, FitWidthStretchesBetweenTheExtraHolders) {
    auto* o = eng::SceneObject::Create("Fit", TopMenu::instance().topMenuGO.get(), &eng::TypeOf<eng::RectTransform>());
    o->AddComponent<FitWidthToTopMenu>();
    Frames(1);
    // The test adds only FitWidthToTopMenu; the ExternalAnchors found here was put on the object
    // by that component, which also filled in both holders and the target.
    auto* anchors = o->GetComponent<ExternalAnchors>();
    ASSERT_NE(anchors, nullptr);
    EXPECT_EQ(anchors->leftAnchor.get(), TopMenu::GetExtraButtonsHolder());
    EXPECT_EQ(anchors->rightAnchor.get(), TopMenu::GetRightSideExtraHolder());
    EXPECT_EQ(anchors->targetTransform.get(), o->transform());
}

}  // namespace
}  // namespace tomo::test
