// The browser's animations on a small template: the listing's hide, wait, fill and show with the
// lists back at the top, the details panel's slide and fade with the wait before new details,
// names that do not fit, screen turns, and the hand-testing keys.
#include "annotation/files/FileBrowserUser.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/Canvas.h"
#include "shell/interface/CanvasManager.h"
#include "tests/annotation/files/FilesFixture.h"

namespace fs = std::filesystem;

namespace tomo::test {
namespace {

// A browser with two short scroll views, the details panel with its canvas group, a file tile
// whose name holder is 200 wide, and an animator with the lists' flag.
constexpr const char* kTemplate = R"({"name": "FileBrowser",
  "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Animator", "controller": "Style-Default/FileBrowserAnimator"}],
  "children": [
    {"name": "FolderScroll", "transform": {"type": "RectTransform", "sizeDelta": [300, 100]},
     "components": [{"type": "ScrollRect", "content": {"ref": "FolderScroll/FilesParentLeft", "component": "RectTransform"},
                     "horizontal": false, "movementType": "Clamped"}],
     "children": [{"name": "FilesParentLeft",
                   "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "VerticalLayoutGroup"}, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]},
    {"name": "FilesScroll", "transform": {"type": "RectTransform", "sizeDelta": [300, 100]},
     "components": [{"type": "ScrollRect", "content": {"ref": "FilesScroll/FilesParentRight", "component": "RectTransform"},
                     "horizontal": false, "movementType": "Clamped"}],
     "children": [{"name": "FilesParentRight",
                   "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "VerticalLayoutGroup"}, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]},
    {"name": "PropertiesPanel",
     "transform": {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [0, 0]},
     "children": [{"name": "PropertyPanelsHolder", "components": [{"type": "CanvasGroup"}],
                   "children": [{"name": "FolderProperty", "active": false}, {"name": "DefaultFileProperty", "active": false},
                                {"name": "QorSaveFileInput", "active": false}]}]},
    {"name": "FilePrefab", "active": false,
     "transform": {"type": "RectTransform", "sizeDelta": [300, 72]},
     "components": [{"type": "LayoutElement", "preferredHeight": 72}],
     "children": [{"name": "MainBackground", "transform": {"type": "RectTransform", "sizeDelta": [200, 72]},
                   "components": [{"type": "Image"}, {"type": "Button"}],
                   "children": [{"name": "FileNameText", "transform": {"type": "RectTransform", "sizeDelta": [200, 72]},
                                 "components": [{"type": "Text", "fontSize": 20}]}]},
                  {"name": "NameFadeout", "components": [{"type": "Image"}]}]}
  ]})";

// One flag drives both transitions: true leads from Hidden to Shown and false leads back. It
// starts at 0, so the lists begin hidden until the browser sets it.
constexpr const char* kController = R"({"parameters": [{"name": "FilesVisible", "type": "Bool", "default": 0}],
  "layers": [{"name": "Base", "default": "Hidden", "states": [{"name": "Hidden"}, {"name": "Shown"}],
              "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "FilesVisible", "mode": "If"}]},
                              {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "FilesVisible", "mode": "IfNot"}]}]}]})";

// The overlay canvas scales a 1920 x 1080 design to the screen.
constexpr const char* kOverlay = R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"},
                 {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                  "matchWidthOrHeight": 0.5}]})";

// The helpers look things up in the live browser at each call and keep no pointers between calls.
// Time in the tests is counted in frames of 1/60 s, so 12 frames are 0.2 s.
class BrowserAnimation : public FilesTest {
protected:
    BrowserAnimation() {
        // A landscape screen in the same 16:9 shape as the overlay's design: the expected scale
        // factor and the turn to portrait both start from this size.
        eng::Screen::SetSize(1280, 720);
        Resource("Style-Default/OverlayCanvas.tpl.json", kOverlay);
        // The template's animator names its controller as "Style-Default/FileBrowserAnimator", so
        // this path has to stay in step with it.
        Resource("Style-Default/FileBrowserAnimator.ctrl.json", kController);
        Resource("Style-Default/FileBrowser.tpl.json", kTemplate);
    }
    // Nothing is checked for null here, so the name must be an object of the template that carries
    // a ScrollRect.
    eng::ScrollRect& Scroll(const char* name) {
        return *Browser().browserGO()->FindDescendant(name, true)->GetComponent<eng::ScrollRect>();
    }
    // Reads the parameter on the animator itself, apart from the browser's own filesVisible(), so
    // a test notices when the two disagree.
    bool AnimatorSaysVisible() { return Browser().browserGO()->GetComponent<eng::Animator>()->GetBool("FilesVisible"); }
    // Five files: more than the 100-high view holds.
    void ManyFiles() {
        // At the template's preferred height of 72 each, five tiles need 360 against a view of
        // 100, which leaves something to scroll.
        for (int i = 0; i < 5; ++i) Touch(base() / ("f" + std::to_string(i) + ".xml"));
    }
    float Width() { return Panel().panelWidth(); }
    // Counts the entries whose whole text equals the given one, so a message logged twice is
    // noticed, which a plain Contains would miss.
    int Lines(const std::string& text) const {
        int n = 0;
        for (const auto& e : log.entries()) n += e.text == text;
        return n;
    }
};

TEST_F(BrowserAnimation, AListingHidesTheListsWaitsFillsThenShowsThemAtTheTop) {
    ManyFiles();
    FileBrowser::ShowLoadBrowser(nullptr, nullptr);
    Listed();
    ASSERT_EQ(Browser().files().size(), 5u);
    EXPECT_TRUE(Browser().filesVisible());
    EXPECT_TRUE(AnimatorSaysVisible());
    // Position 0 is the bottom of the list and 1 the top.
    Scroll("FilesScroll").SetVerticalNormalizedPosition(0);  // scrolled to the bottom
    Frames(1);
    // Without this check the final expectation of 1 would also pass for a list that had never left
    // the top.
    ASSERT_LT(Scroll("FilesScroll").verticalNormalizedPosition(), 0.5f);

    // Asking for the folder already shown still goes through the whole hide, fill and show. Both
    // flags drop inside the call, before a frame has run.
    Browser().RequestedOpen(base().generic_string());
    EXPECT_FALSE(Browser().filesVisible());
    EXPECT_FALSE(AnimatorSaysVisible());
    Frames(12);  // 0.2 s: still hiding
    EXPECT_TRUE(Browser().listing());
    // Now 16 frames, about 0.27 s, have passed since the request. The lists are filled while still
    // hidden, and showing them takes a later frame, so the two flags are checked apart.
    Frames(4);  // past the fade-out time: filled, not yet shown
    EXPECT_FALSE(Browser().listing());
    EXPECT_FALSE(Browser().filesVisible());
    Frames(2);
    EXPECT_TRUE(Browser().filesVisible());
    EXPECT_TRUE(AnimatorSaysVisible());
    EXPECT_FLOAT_EQ(Scroll("FilesScroll").verticalNormalizedPosition(), 1);
}

TEST_F(BrowserAnimation, DetailsSlideAndFadeInAndASecondTapSlidesThemOut) {
    fs::create_directories(base() / "sub");
    FileBrowser::ShowLoadBrowser(nullptr, nullptr);
    Listed();
    // The width is in canvas units, not pixels: a third of 1280 is 422.4 pixels, which at a scale
    // of 2/3 is 633.6 units.
    const float open = Panel().OpenWidth();
    const eng::Canvas* canvas = CanvasManager::GetOverlayCanvas();
    ASSERT_TRUE(canvas);
    // Width and height give the same ratio, 1280/1920 = 720/1080 = 2/3, so the scaler's match
    // value of 0.5 has no influence here.
    EXPECT_NEAR(canvas->scaleFactor(), 1280.f / 1920, 1e-4);
    EXPECT_NEAR(open * canvas->scaleFactor(), 0.33f * 1280, 0.5f);  // a third of the screen, in pixels

    Panel().SetPropertyPanel(Browser().folders()[0]);
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::Folder);  // a closed panel waits for nothing
    // The bounds below only ask that the slide and the fade are under way, not that they follow a
    // certain curve. After 10 more frames, 17 in all or about 0.28 s, both must have reached their
    // exact end values.
    Frames(7);  // about half way
    EXPECT_GT(Width(), 0.2f * open);
    EXPECT_LT(Width(), 0.8f * open);
    EXPECT_GT(Panel().panelAlpha(), 0);
    EXPECT_LT(Panel().panelAlpha(), 1);
    Frames(10);
    EXPECT_FLOAT_EQ(Width(), open);
    EXPECT_FLOAT_EQ(Panel().panelAlpha(), 1);
    EXPECT_EQ(Panel().propertyScroll, -1);

    Panel().SetPropertyPanel(Browser().folders()[0]);  // the same entry again closes it
    // The flag turns false at once, while the panel still needs its frames to slide shut, so it
    // tells what was asked for and not what is on screen.
    EXPECT_FALSE(Panel().showingProperty);
    Frames(17);
    EXPECT_FLOAT_EQ(Width(), 0);
    EXPECT_FLOAT_EQ(Panel().panelAlpha(), 0);
}

// The wait is the shorter of the fade time and half a second. A fade of 0.25 s is 15 frames,
// between 13 and 17. A fade of 2 s would be 120 frames, but the limit makes it 30, between 28 and
// 32.
TEST_F(BrowserAnimation, NewDetailsWaitForTheOldOnesToFadeOutAtMostHalfASecond) {
    struct Case {
        float fadeTime;
        int framesBefore;  // the old details still show after these frames
        int framesAfter;   // and the new ones by these
    } cases[] = {{0.25f, 13, 17}, {2.0f, 28, 32}};
    Touch(base() / "plain.xml", "<x/>");
    fs::create_directories(base() / "sub");
    FileBrowser::ShowLoadBrowser(nullptr, nullptr);
    Listed();
    for (const Case& c : cases) {
        // The round before may have left a longer time here; with 0.25 s the 20 frames below are
        // enough to open the panel fully.
        Panel().propertyFadeTotalTime = 0.25f;
        Panel().SetPropertyPanel(Browser().folders()[0]);
        Frames(20);
        ASSERT_FLOAT_EQ(Panel().panelAlpha(), 1);
        // Changed only once the panel is fully open, so the case's time governs the change of
        // details and not the opening.
        Panel().propertyFadeTotalTime = c.fadeTime;
        // A different entry replaces the details, where the same entry again would close the
        // panel.
        Panel().SetPropertyPanel(Browser().files()[0]);
        Frames(c.framesBefore);
        EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::Folder) << c.fadeTime;
        Frames(c.framesAfter - c.framesBefore);
        EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::DefaultFile) << c.fadeTime;
        EXPECT_TRUE(Panel().showingProperty);
        // Takes effect without a frame, so the next round starts from a closed panel, whose first
        // details appear without a wait.
        Panel().DismissPropertyPanelInstant();
        EXPECT_FLOAT_EQ(Width(), 0);
        EXPECT_FLOAT_EQ(Panel().panelAlpha(), 0);
    }
}

TEST_F(BrowserAnimation, ANameWiderThanItsHolderEndsInAFade) {
    Touch(base() / "short.xml");
    Touch(base() / (std::string(60, 'w') + ".xml"));
    FileBrowser::ShowLoadBrowser(nullptr, nullptr);
    Listed();
    ASSERT_EQ(Browser().files().size(), 2u);
    // Tile "File0" shows files()[0] and so on. What to expect is worked out from each entry's
    // name, so the test doesn't depend on the order of the listing.
    for (int i = 0; i < 2; ++i) {
        eng::SceneObject* tile = Browser().browserGO()->FindDescendant("File" + std::to_string(i), true);
        ASSERT_TRUE(tile);
        // Entry names come without their extension, hence "short" and not "short.xml".
        const bool isLong = Browser().files()[size_t(i)].name != "short";
        // Compares both ways: the fade must show on the long name and stay off on the short one.
        EXPECT_EQ(tile->FindDescendant("NameFadeout", true)->activeSelf(), isLong) << Browser().files()[size_t(i)].name;
    }
}

TEST_F(BrowserAnimation, TurningTheScreenLogsItOnceAndTakesTheListsToTheTop) {
    ManyFiles();
    FileBrowser::ShowLoadBrowser(nullptr, nullptr);
    Listed();
    Scroll("FilesScroll").SetVerticalNormalizedPosition(0);
    Frames(1);
    eng::Screen::SetSize(720, 1280);
    // Three frames with a single line expected: the turn is logged when it happens, not on each
    // frame the screen stays upright.
    Frames(3);
    EXPECT_EQ(Lines("Vertical look"), 1);
    // The landscape look the browser opened in is not logged, only a change to it.
    EXPECT_EQ(Lines("Horizontal look"), 0);
    EXPECT_FLOAT_EQ(Scroll("FilesScroll").verticalNormalizedPosition(), 1);
    eng::Screen::SetSize(1280, 720);
    Frames(1);
    EXPECT_EQ(Lines("Horizontal look"), 1);
}

TEST_F(BrowserAnimation, InDevelopmentRunsLeftShiftWithOSOrPOpensTheBrowserAndLogsTheOutcome) {
    struct Case {
        const char* key;
        FileBrowser::FileBrowserMode mode;
        FileBrowserPropertyPanelManager::Content details;
    } cases[] = {
        {"o", FileBrowser::FileBrowserMode::Loading, FileBrowserPropertyPanelManager::Content::None},
        {"s", FileBrowser::FileBrowserMode::Saving, FileBrowserPropertyPanelManager::Content::None},
        {"p", FileBrowser::FileBrowserMode::Saving, FileBrowserPropertyPanelManager::Content::SaveForm},
    };
    // Added before the development flag is set, so the same component has to begin answering the
    // keys when the flag changes during the run.
    eng::SceneObject::Create("Tester")->AddComponent<FileBrowserUser>();
    // The key is released before the two frames run, so each call is a single tap and not a held
    // key.
    auto press = [this](const char* key) {
        eng::Input::Feed().KeyDown(key);
        eng::Input::Feed().NextFrame();
        eng::Input::Feed().KeyUp(key);
        Frames(2);
    };
    press("o");  // without Shift nothing opens
    EXPECT_FALSE(Browser().shown());
    // Shift is never released, so each press from here to the end of the test is made with it
    // held.
    eng::Input::Feed().KeyDown("left shift");
    press("o");  // nor outside a development run
    EXPECT_FALSE(Browser().shown());
    engine->developmentBuild = true;
    Frames(1);
    for (const Case& c : cases) {
        press(c.key);
        ASSERT_TRUE(Browser().shown()) << c.key;
        EXPECT_EQ(Browser().myMode, c.mode) << c.key;
        // The keys "s" and "p" both open the browser for saving; only the details panel tells them
        // apart.
        EXPECT_EQ(Panel().content(), c.details) << c.key;
        // Closing counts as a cancel and logs one line, so the three cases give the three lines
        // expected below. It also lets the next key start with no browser open.
        FileBrowser::CloseBrowserDialog();
    }
    EXPECT_EQ(Lines("User canceled browsing"), 3);
    Touch(base() / "lesson.xml");
    press("o");
    // The listing must be finished before files()[0] is read, as the lists are filled only after
    // the wait.
    Listed();
    Browser().RequestedOpenFile(Browser().files()[0]);
    EXPECT_TRUE(log.Contains("User chose to open the following file:"));
    EXPECT_TRUE(log.Contains((base() / "lesson.xml").generic_string()));
}

}  // namespace
}  // namespace tomo::test
