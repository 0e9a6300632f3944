// The bottom toggle menus: building from the style templates, fades, selection, clicks, the
// window's placement and the developer component.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/menus/ContextMenuManager.h"
#include "panels/menus/ContextMenuManagerUser.h"
#include "panels/menus/ContextMenuToggleElement.h"
#include "panels/menus/ContextMenuWindowHandler.h"
#include "shell/AnnotationState.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

using Ids = std::vector<std::string>;

// Drives the toggle menus through the manager's static calls and reads the outcome back from the
// menu objects it made. The fixture writes the templates first, then creates menus A, B and C,
// whose clicks all land in one list and whose listeners depend on one owner object. Fades advance
// only when a test lets frames pass, so a check made without frames sees the state straight after
// the call. Tests that start a new engine lose these three menus and create what they need
// themselves.
class ContextMenuTest : public ShellTest {
protected:
    ContextMenuTest() {
        // Written before any menu exists, because menus are placed under this canvas. Its
        // raycaster lets the pointer test hit a button.
        Resource("Style-Default/OverlayCanvas.tpl.json", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        for (const char* t : {"ContextMenu", "ContextMenuToggleBtn"}) FromBook(std::string("Style-Default/") + t + ".tpl.json");
        eng::ui::SetScreenSize({1280, 720}, 96);
        owner = eng::SceneObject::Create("Owner");
        // Menu "A" gets the buttons "A0" (First) and "A1" (Second), and B and C follow the same
        // pattern, so a button id tells which menu it belongs to.
        for (const char* id : {"A", "B", "C"}) Make(id, {{std::string(id) + "0", "First"}, {std::string(id) + "1", "Second"}});
    }
    void FromBook(const std::string& file) {
        // A file that cannot be read is stored as empty text and raises nothing here, so a wrong
        // path shows up only later, in tests that look for the template's parts.
        Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    }
    void Make(const std::string& id, const std::vector<ToggleMenuButtonSpec>& specs) {
        // The id is captured by value because it outlives this call inside the listener. Button
        // "A1" of menu "A" is recorded as "A:A1". Passing the owner ties the listener to that
        // object's life.
        ContextMenuManager::CreateToggleGroup(id, specs, [this, id](const std::string& b) { clicks.push_back(id + ":" + b); },
                                              owner);
    }
    // Needs an existing manager, which the constructor's menus provide. After a new engine, tests
    // ask Existing() themselves, since it may be null.
    ContextMenuManager& M() { return *ContextMenuManager::Existing(); }
    // Each menu as id, "+" and its alpha while active or "-" while hidden; then the shown menu.
    std::string State() {
        // With A fading out and B in, this gives "A+0.67 B+0.33 C- shown=B". Two decimals absorb
        // the rounding of the summed frame times.
        std::string s;
        for (const char* id : {"A", "B", "C"}) {
            s += id;
            if (M().Menu(id)->activeSelf()) {
                s += "+" + eng::FixedText(M().MenuAlpha(id), 2);
            } else {
                s += "-";
            }
            s += " ";
        }
        return s + "shown=" + (M().shownMenu.empty() ? "-" : M().shownMenu);
    }
    // Finds a button by name, so it suits unique ids. Where two buttons share an id, the tests go
    // through the children of "Content" by index instead.
    eng::SceneObject* Button(const std::string& id, const std::string& b) { return M().Menu(id)->FindDescendant(b); }

    // Destroyed by the click test to show that the listener falls silent with it.
    eng::SceneObject* owner = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ContextMenuTest, AMenuIsMadeOnceFromTheTemplatesHiddenWithItsButtonsInOrder) {
    eng::SceneObject* a = M().Menu("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "ContextMenu_A");
    EXPECT_EQ(a->parent()->name, "OverlayCanvas");
    EXPECT_EQ(M().gameObject()->name, "ContextMenuManager");
    EXPECT_FALSE(a->activeSelf());
    // A second creation under the same id leaves the menu as it was: still two buttons, and no "x"
    // among them.
    Make("A", {{"x", "Other"}});
    eng::SceneObject* content = a->FindDescendant("Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->children().size(), 2u);
    EXPECT_EQ(content->children()[0]->name, "A0");
    EXPECT_EQ(content->children()[1]->GetComponentInChildren<eng::Text>(true)->text, "Second");
    EXPECT_NE(content->children()[1]->GetComponent<ContextMenuDefaultToggleElement>(), nullptr);
    EXPECT_EQ(Button("A", "x"), nullptr);
}

// One step of a fade case: show ('S') or hide ('H') a menu, or let frames of 0.05 s pass ('F').
struct Step {
    // The id matters to 'S' and 'H' alone and the frame count to 'F' alone; the other field holds
    // a filler.
    char op;
    const char* id;
    int frames;
};

TEST_F(ContextMenuTest, MenusFadeInAndOutOneAtATime) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* expected;
    };
    const Step showA{'S', "A", 0}, showB{'S', "B", 0}, showC{'S', "C", 0}, hideA{'H', "A", 0}, hideB{'H', "B", 0};
    // Seven frames make 0.35 s, one frame more than the 0.3 s fade, so rounding in the frame sum
    // cannot leave it unfinished.
    const Step settle{'F', "", 7};
    // Each frame moves alpha by 0.05 / 0.3, so three frames give 0.50 and two frames of hiding
    // give 1 - 0.33 = 0.67. A replacement fades both menus together. A new request during a
    // running fade completes that fade at once: in A -> B -> C, A vanishes and B jumps to 1.00
    // before C starts at 0.00. Likewise, showing a menu again while it fades out restarts it at
    // 0.00, not at 0.67. A menu being hidden counts as shown until its fade ends, and showing the
    // shown one again changes nothing.
    const std::vector<Case> cases = {
        {"shown at alpha 0", {showA}, "A+0.00 B- C- shown=A"},
        {"half way", {showA, {'F', "", 3}}, "A+0.50 B- C- shown=A"},
        {"faded in", {showA, settle}, "A+1.00 B- C- shown=A"},
        {"hidden", {showA, settle, hideA, {'F', "", 2}}, "A+0.67 B- C- shown=A"},
        {"hidden to the end", {showA, settle, hideA, settle}, "A- B- C- shown=-"},
        {"hide then show within 0.3 s", {showA, settle, hideA, {'F', "", 2}, showA}, "A+0.00 B- C- shown=A"},
        {"and it fades in again", {showA, settle, hideA, {'F', "", 2}, showA, {'F', "", 3}}, "A+0.50 B- C- shown=A"},
        {"B replaces A", {showA, settle, showB, {'F', "", 2}}, "A+0.67 B+0.33 C- shown=B"},
        {"B hidden after 0.2 s", {showA, settle, showB, {'F', "", 4}, hideB}, "A- B+1.00 C- shown=B"},
        {"B hidden to the end", {showA, settle, showB, {'F', "", 4}, hideB, settle}, "A- B- C- shown=-"},
        {"A -> B -> C", {showA, settle, showB, {'F', "", 2}, showC}, "A- B+1.00 C+0.00 shown=C"},
        {"A -> B -> C settled", {showA, settle, showB, {'F', "", 2}, showC, settle}, "A- B- C+1.00 shown=C"},
        {"the shown one again", {showA, settle, showA}, "A+1.00 B- C- shown=A"},
        {"the shown one again, later", {showA, settle, showA, settle}, "A+1.00 B- C- shown=A"},
        {"again while fading in", {showA, {'F', "", 2}, showA, {'F', "", 2}}, "A+0.67 B- C- shown=A"},
        {"hiding one not shown", {showA, settle, hideB, settle}, "A+1.00 B- C- shown=A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps run in order on the same manager, and time moves only in 'F' steps, so a
        // request followed directly by another has had no frame to progress.
        for (const Step& s : c.steps) {
            if (s.op == 'S') ContextMenuManager::ShowToggleGroup(s.id, "");
            if (s.op == 'H') ContextMenuManager::HideMenu(s.id);
            if (s.op == 'F') Frames(s.frames, 0.05f);
        }
        EXPECT_EQ(State(), c.expected);
        // Back to nothing shown before the next case.
        for (const char* id : {"A", "B", "C"}) ContextMenuManager::HideMenu(id);
        // Eight frames are 0.4 s, enough for a whole fade-out, even when the hide request first
        // had to complete a running fade-in.
        Frames(8, 0.05f);
        // Asserted rather than expected, because a menu left over here would distort the following
        // cases.
        ASSERT_EQ(State(), "A- B- C- shown=-");
    }
}

TEST_F(ContextMenuTest, ShowingSelectsTheNamedButtonsAndResetMovesItOnlyWhileShown) {
    // Ids may repeat within a menu: the first and third buttons are both "d".
    Make("D", {{"d", "One"}, {"e", "Two"}, {"d", "Three"}});
    struct Case {
        const char* active;
        const char* marked;
    };
    // The order matters. After "e" is marked, the empty id and the unknown "zz" must each leave
    // nothing marked, which shows that a new request clears the old selection even when D is
    // already the shown menu.
    for (const Case& c : {Case{"e", "e"}, Case{"", ""}, Case{"zz", ""}, Case{"d", "d"}}) {
        SCOPED_TRACE(c.active);
        ContextMenuManager::ShowToggleGroup("D", c.active);
        EXPECT_EQ(M().MarkedButton("D"), c.marked);
    }
    // Both buttons named "d" are selected: the marker of the third button is on too.
    eng::SceneObject* third = M().Menu("D")->FindDescendant("Content")->children()[2];
    // MarkedButton returns one id and cannot tell the two "d" buttons apart, so the marker object
    // of the third button is checked directly.
    EXPECT_TRUE(third->FindDescendant("Selected", true)->activeSelf());
    // D is still the shown menu, so the reset takes effect and moves the mark from both "d"
    // buttons to "e".
    ContextMenuManager::ResetToggleGroup("D", "e");
    EXPECT_EQ(M().MarkedButton("D"), "e");
    ContextMenuManager::ResetToggleGroup("A", "A1");  // not shown: no change
    EXPECT_EQ(M().MarkedButton("A"), "");
    auto* label = Button("D", "e")->GetComponentInChildren<eng::Text>(true);
    auto* element = Button("D", "e")->GetComponent<ContextMenuDefaultToggleElement>();
    // Selection also recolours the label, using the colour held by the button's own toggle
    // element.
    EXPECT_EQ(label->color, element->fontActive);
    ContextMenuManager::ShowToggleGroup("A", "A1");
    EXPECT_EQ(M().MarkedButton("A"), "A1");
    EXPECT_EQ(M().MarkedButton("D"), "e");  // a hidden menu keeps its selection
}

TEST_F(ContextMenuTest, AClickSelectsOnlyTheClickedButtonThenTellsTheListenerUntilTheOwnerGoes) {
    Make("D", {{"d", "One"}, {"d", "Two"}});
    // A menu without a listener or an owner is allowed.
    ContextMenuManager::CreateToggleGroup("Silent", {{"s0", "One"}, {"s1", "Two"}}, nullptr);
    // Marks both "d" buttons, so the click below has a second mark to remove.
    ContextMenuManager::ShowToggleGroup("D", "d");
    eng::SceneObject* content = M().Menu("D")->FindDescendant("Content");
    // The selection follows the pressed object, not its id. The listener receives just the id,
    // "D:d", which is the same for both buttons.
    content->children()[1]->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(clicks, (Ids{"D:d"}));
    EXPECT_FALSE(content->children()[0]->FindDescendant("Selected", true)->activeSelf());
    EXPECT_TRUE(content->children()[1]->FindDescendant("Selected", true)->activeSelf());  // the clicked "d" only
    ContextMenuManager::ShowToggleGroup("Silent", "s0");
    // With no listener the press still moves the selection, and the click list stays at one entry.
    Button("Silent", "s1")->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(M().MarkedButton("Silent"), "s1");
    EXPECT_EQ(clicks.size(), 1u);
    // Once the owner is gone, a click on A still marks "A1" but no longer reaches the listener. A
    // is not the shown menu here, so a click, unlike a reset, marks a button in a menu that is not
    // shown.
    eng::DestroyImmediate(owner);
    M().Click("A", "A1");
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(M().MarkedButton("A"), "A1");
}

TEST_F(ContextMenuTest, APointerClickOnAButtonReachesTheListener) {
    // Turns a screen position into a click on whatever lies there, so this test covers the route
    // that Press() skips.
    auto* events = eng::SceneObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    ContextMenuManager::ShowToggleGroup("A", "A0");
    // Lets the fade-in finish, then the forced update brings the layout up to date; corners read
    // earlier could belong to an old layout.
    Frames(8, 0.05f);
    eng::Canvas::ForceUpdateCanvases();
    auto corners = eng::RectTransform::Of(Button("A", "A1"))->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre. It can be used as a
    // screen position because the canvas is a screen overlay.
    eng::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    events->Click({centre.x, centre.y});
    EXPECT_EQ(clicks, (Ids{"A:A1"}));
    EXPECT_EQ(M().MarkedButton("A"), "A1");
}

TEST_F(ContextMenuTest, AnUnknownMenuIsAnErrorAndChangesNothing) {
    ContextMenuManager::ShowToggleGroup("A", "A0");
    // Both calls are static and share one signature, so one loop can hold them to the same
    // behaviour.
    for (auto op : {&ContextMenuManager::ShowToggleGroup, &ContextMenuManager::ResetToggleGroup}) {
        // Cleared on each pass, so that each call has to log the error itself.
        log.Clear();
        op("Z", "z0");
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Tried to show a context menu that was not created: Z"));
        EXPECT_EQ(State(), "A+0.00 B- C- shown=A");
    }
    log.Clear();
    // Hiding an unknown menu is silently accepted, unlike showing or resetting one.
    ContextMenuManager::HideMenu("Z");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(M().MarkedButton("A"), "A0");
}

TEST_F(ContextMenuTest, HidingWithoutAManagerMakesNone) {
    // Drops the manager made by the fixture; otherwise Existing() could not be null below.
    NewEngine();
    ContextMenuManager::HideMenu("A");
    EXPECT_EQ(ContextMenuManager::Existing(), nullptr);
}

TEST_F(ContextMenuTest, WithoutTemplatesAPlainStripShowsAndHidesAtOnce) {
    NewEngine();
    // Replaces both style templates in the new engine before the first menu is created, so that
    // the manager has to build the strip itself.
    Resource("Style-Default/ContextMenu.tpl.json", "");
    Resource("Style-Default/ContextMenuToggleBtn.tpl.json", "");
    ContextMenuManager::CreateToggleGroup("P", {{"p0", "One"}, {"p1", "Two"}}, nullptr);
    eng::SceneObject* p = ContextMenuManager::Existing()->Menu("P");
    // In the plain strip the buttons are direct children of the menu, with no "Content" object
    // between.
    ASSERT_EQ(p->children().size(), 2u);
    // No frames pass from here to the end of the test, so the menu must appear, vanish and clear
    // shownMenu within the calls themselves.
    ContextMenuManager::ShowToggleGroup("P", "p1");
    EXPECT_TRUE(p->activeSelf());
    EXPECT_EQ(ContextMenuManager::Existing()->MarkedButton("P"), "p1");
    ContextMenuManager::HideMenu("P");
    EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(ContextMenuManager::Existing()->shownMenu, "");
}

TEST_F(ContextMenuTest, TheWindowSitsRightOfTheSidePanelWithItsTopByScreenHeight) {
    ContextMenuManager::ShowToggleGroup("A", "");
    auto* handler = M().Menu("A")->GetComponent<ContextMenuWindowHandler>();
    auto* rt = eng::RectTransform::Of(M().Menu("A"));
    struct Case {
        int height;
        bool editing;
        eng::Vector2 min, max;
    };
    // The right edge comes from the template and must survive placement, so it is read once and
    // expected in each case.
    const float right = rt->anchorMax().x;
    // Anchors are fractions of the parent. The limit lies between 789 and 790 pixels: below it the
    // window takes 0.14 - 0.05 = 0.09 of the height, from it on 0.06. While editing, the window
    // keeps its 0.06 but runs from -0.5 to -0.44, which is wholly below the screen.
    for (const Case& c : {Case{789, false, {0.07f, 0.05f}, {right, 0.14f}}, Case{790, false, {0.07f, 0.05f}, {right, 0.11f}},
                          Case{1080, true, {0.07f, -0.5f}, {right, -0.44f}}}) {
        SCOPED_TRACE(c.height);
        eng::ui::SetScreenSize({1400, static_cast<float>(c.height)}, 96);
        // Set before Place(), which takes the screen height and this flag into account when it is
        // called.
        annotation_state::editing() = c.editing;
        handler->Place();
        EXPECT_NEAR(rt->anchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(rt->anchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMax().y, c.max.y, 1e-5f);
        // With both offsets at zero the window's edges lie exactly on the anchors, so no fixed
        // pixel margin is added.
        EXPECT_EQ(rt->offsetMin(), eng::Vector2(0, 0));
        EXPECT_EQ(rt->offsetMax(), eng::Vector2(0, 0));
    }
    // The flag is shared state outside the fixture, so it is put back for the tests that follow.
    annotation_state::editing() = false;
}

TEST_F(ContextMenuTest, ASelectedButtonIsScrolledIntoViewUnlessTheStripCannotScroll) {
    // A bare view, content and button chain stands alone here, because TargetPosition gets just
    // the button's rectangle and has to reach the other two through its parents.
    auto* view = eng::SceneObject::Create("View", nullptr, &eng::TypeOf<eng::RectTransform>());
    auto* content = eng::SceneObject::Create("Content", view, &eng::TypeOf<eng::RectTransform>());
    auto* button = eng::SceneObject::Create("B", content, &eng::TypeOf<eng::RectTransform>());
    eng::RectTransform::Of(view)->SetSizeDelta({400, 50});
    eng::RectTransform::Of(button)->SetLocalPosition({600, 0, 0});
    struct Case {
        float contentWidth, expected;
    };
    // The view is 400 wide and the button sits at 600. For content of 1000 the strip can move 1000
    // - 400 = 600, and 600 less half the view is 400, giving 400 / 600 = 2/3. For 500 the same sum
    // is 400 / 100, held at 1. Widths of 400 and 300 leave nothing to scroll, so the result is 0
    // and no division by zero or negative room occurs.
    for (const Case& c : {Case{1000, 2.0f / 3}, Case{400, 0}, Case{300, 0}, Case{500, 1}}) {
        SCOPED_TRACE(c.contentWidth);
        eng::RectTransform::Of(content)->SetSizeDelta({c.contentWidth, 50});
        EXPECT_NEAR(ContextMenuWindowHandler::TargetPosition(eng::RectTransform::Of(button)), c.expected, 1e-5f);
    }
}

TEST_F(ContextMenuTest, TheDeveloperKeysWorkOnlyInDevelopmentBuildsAndNotWhileTyping) {
    // Starts without the fixture's manager, so that a manager appearing later proves that a key
    // press was acted on.
    NewEngine();
    FromBook("Style-Default/ContextMenu.tpl.json");
    FromBook("Style-Default/ContextMenuToggleBtn.tpl.json");
    eng::SceneObject::Create("Dev")->AddComponent<ContextMenuManagerUser>();
    // Shift goes down before the key, so both are held in the frame that reads them. The second
    // frame, after the release, makes the next press count as a new one.
    auto press = [&](const char* key) {
        eng::Input::Feed().KeyDown("left shift");
        eng::Input::Feed().KeyDown(key);
        Frames(1);
        eng::Input::Feed().KeyUp(key);
        eng::Input::Feed().KeyUp("left shift");
        Frames(1);
    };
    press("c");
    EXPECT_EQ(ContextMenuManager::Existing(), nullptr);  // not a development build
    eng::Application::SetDevelopmentBuild(true);
    auto* field = eng::SceneObject::Create("Field")->AddComponent<eng::InputField>();
    field->ActivateInputField();
    press("c");
    EXPECT_EQ(ContextMenuManager::Existing(), nullptr);  // a text field has the keyboard
    // Removing the field gives the keyboard back; the same key press then creates the menus.
    eng::DestroyImmediate(field->gameObject());
    press("c");
    ContextMenuManager* m = ContextMenuManager::Existing();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->Menu("MenuID2"), nullptr);
    EXPECT_EQ(m->Menu("MenuID1")->FindDescendant("5")->GetComponentInChildren<eng::Text>(true)->text, "Btn 5");
    // Each show key opens its own menu with a preset button marked: "3" in MenuID1 and "s1" in
    // MenuID2.
    press("q");
    EXPECT_EQ(m->shownMenu, "MenuID1");
    EXPECT_EQ(m->MarkedButton("MenuID1"), "3");
    press("w");
    EXPECT_EQ(m->shownMenu, "MenuID2");
    EXPECT_EQ(m->MarkedButton("MenuID2"), "s1");
    m->Menu("MenuID2")->FindDescendant("s4")->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "My button s4 was clicked"));
    press("h");
    // The shown menu's id is cleared when the fade-out ends, so frames must pass before the check.
    Frames(30);
    EXPECT_EQ(m->shownMenu, "");
    EXPECT_FALSE(m->Menu("MenuID2")->activeSelf());
    eng::Input::Feed().KeyDown("q");  // without Left Shift
    Frames(1);
    EXPECT_EQ(m->shownMenu, "");
    // The build flag belongs to the application, not to this fixture, so it is reset for later
    // tests.
    eng::Application::SetDevelopmentBuild(false);
}

}  // namespace
}  // namespace tomo::test
