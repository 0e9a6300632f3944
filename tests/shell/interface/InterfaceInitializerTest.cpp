/*
 * Starts the interface component at different screen sizes and stored preferences, then checks
 * which menus, style, managers and preferences come out. The fixture reads the sample book's
 * resources, sets the screen size and lets the component run its first frame. Landscape and
 * portrait take different paths from there, and most tests look at one of the two. Results are
 * read from the component itself, from the preferences and from the captured log.
 */
#include <gtest/gtest.h>

#include "assessment/ExamTriggerManager.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/controls/Selectable.h"
#include "lessons/TrackManager.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "services/AnalyticsManager.h"
#include "services/registration/UserInfoForm.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/InterfaceInitializer.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

// The screen size is static and would outlast a test, so the destructor resets it.
class Initializer : public ShellTest {
protected:
    Initializer() { eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources"); }
    ~Initializer() override { eng::Screen::Reset(); }
    // The size is set before the component is added because the layout follows from it. The object
    // has to be named "Managers", the name the lookup error in the last test asks for. One frame
    // has already run when this returns.
    InterfaceInitializer* Start(int width, int height) {
        eng::Screen::SetSize(width, height);
        auto* init = eng::SceneObject::Create("Managers")->AddComponent<InterfaceInitializer>();
        Frames(1);
        return init;
    }
    // An empty reference counts as not shown, so a menu that was never made and one that is
    // switched off give the same answer.
    static bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
};

TEST_F(Initializer, LandscapeWithoutPreferencesShowsOnlyTheZoomBar) {
    InterfaceInitializer* init = Start(1280, 720);
    EXPECT_FALSE(init->vertical);
    EXPECT_EQ(StyleManager::currentStyle(), StyleManager::Style::Default);
    EXPECT_TRUE(Shown(init->zoomMenu));
    EXPECT_FALSE(init->controllerMenu);
    // The fallback of -1 tells a stored 0 from a key that was never written, so these lines prove
    // that the start stores its defaults.
    EXPECT_EQ(eng::Prefs::GetInt("ShowZoomBar", -1), 1);
    EXPECT_EQ(eng::Prefs::GetInt("ShowController", -1), 0);
    EXPECT_EQ(eng::Prefs::GetInt("ShowLaserPointer", -1), 0);
    EXPECT_NE(PopUpTriggerManager::instance(), nullptr);
    EXPECT_EQ(eng::SceneObject::FindObjectsOfType<ExamTriggerManager>(true).size(), 1u);
    EXPECT_EQ(InterfaceInitializer::instance(), init);
}

TEST_F(Initializer, PortraitHidesTheControlsAndKeepsTheZoomAndLaserWishes) {
    // All three wishes start at 1, so any change comes from the portrait start: only the
    // controller's is set to 0. The zoom bar stays hidden although its preference is kept.
    eng::Prefs::SetInt("ShowZoomBar", 1);
    eng::Prefs::SetInt("ShowController", 1);
    eng::Prefs::SetInt("ShowLaserPointer", 1);
    InterfaceInitializer* init = Start(720, 1280);
    EXPECT_TRUE(InterfaceInitializer::isVertical());
    EXPECT_EQ(StyleManager::currentStyle(), StyleManager::Style::DefaultVertical);
    EXPECT_FALSE(Shown(init->zoomMenu));
    EXPECT_EQ(eng::Prefs::GetInt("ShowZoomBar"), 1);
    EXPECT_EQ(eng::Prefs::GetInt("ShowController"), 0);
    EXPECT_EQ(eng::Prefs::GetInt("ShowLaserPointer"), 1);
    EXPECT_EQ(PopUpTriggerManager::instance(), nullptr);  // full landscape only
    EXPECT_TRUE(eng::SceneObject::FindObjectsOfType<ExamTriggerManager>(true).empty());
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("AnnotationMenu"), nullptr);
}

// The registration form closes its state list on Escape in the landscape layout only.
TEST_F(Initializer, InPortraitEscapeLeavesTheFormsStateListOpen) {
    Start(720, 1280);
    auto tmpl = StyleManager::GetTemplate("UserForm");
    ASSERT_TRUE(tmpl);
    eng::SceneObject* o = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false);
    Frames(1);
    UserInfoForm* form = o ? o->GetComponent<UserInfoForm>() : nullptr;
    ASSERT_TRUE(form);
    form->gameObject()->FindDescendant("StateButton", true, false)->GetComponent<eng::Button>()->Press();
    // Makes sure the list really opened, so that a failure at the end can only be about the Escape
    // key.
    ASSERT_TRUE(form->dropDown->activeSelf());
    eng::Input::Feed().KeyDown("escape");
    Frames(1);
    EXPECT_TRUE(form->dropDown->activeSelf());
}

TEST_F(Initializer, SidePanelOpensOnTheTenthFrameAfterStart) {
    Start(1280, 720);
    // Counts from 1 because Start has already run a frame. The limit of 30 makes a panel that
    // never opens fail the test instead of hanging it.
    int frames = 1;
    while (!ContentMenu::IsShowing() && frames < 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 11);  // the start frame, then ten more
    // On the frame that opens the panel, the percentage already stands at 0.3.
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0.3f);
}

TEST_F(Initializer, ZoomOperationsWithoutASliderWarnAndReadOne) {
    // Replaces the root set by the fixture's constructor. It has to happen before Start, which
    // would otherwise find the zoom bar's template and make a slider.
    eng::Resources::SetRoot(resources());  // no style templates
    InterfaceInitializer* init = Start(1280, 720);
    EXPECT_FLOAT_EQ(init->GetZoom(), 1.0f);
    // Without a slider the call only logs. The spelling in the expected text has to match the
    // logged message letter for letter.
    init->SetZoom(0.5f, true);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Zoom failed to initilize"));
}

TEST_F(Initializer, MissingManagersObjectIsReported) {
    // Start is not called here, so no object named "Managers" exists, and the lookup gives null
    // and reports it.
    EXPECT_EQ(InterfaceInitializer::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Put the InterfaceInitializer scripts on a GO named Managers!"));
}

}  // namespace
}  // namespace tomo::test
