// The side panel: covered share and locks, drags and clicks on its handle, tabs, notes display,
// navigation buttons, high contrast, anchors and the text drag relay.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/bars/TopMenu.h"
#include "panels/content/menu/ContentMenuDragger.h"
#include "panels/content/side/MainHtmlDragger.h"
#include "panels/widgets/motion/ExternalAnchors.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/InterfaceInitializer.h"
#include "tests/panels/PanelFixture.h"

namespace tomo::test {

// Records the messages the text drag relay sends.
class DragRecorder : public eng::Behaviour {
    TOMO_COMPONENT(DragRecorder)
    std::vector<std::string> got;
    // The distance is cut to a whole number, so the expected strings need no decimals.
    void DragSections(float dx) { got.push_back("sections " + std::to_string(static_cast<int>(dx))); }
    void ScrollIndex(float dy) { got.push_back("index " + std::to_string(static_cast<int>(dy))); }
};
// Both methods are listed by name here because the relay's messages reach them by name.
TOMO_REGISTER(DragRecorder, eng::Behaviour, methods(DragSections, ScrollIndex))

namespace {

// Fixture for the side panel on a screen 1000 pixels wide and 500 high. In landscape a pointer's x
// divided by 1000 is the covered share, so 0.3 means a panel 300 pixels wide. Tests that need
// another layout call Layout before they first use the panel.
class SidePanel : public PanelTest {
protected:
    SidePanel() { eng::Screen::SetSize(1000, 500); }
    // The screen size is shared by the whole program, so it is put back for the tests that follow.
    ~SidePanel() override { eng::Screen::Reset(); }
    // A "Managers" initialiser that only answers the layout (its start is not run).
    void Layout(bool vertical, StyleManager::Style style = StyleManager::Style::Default) {
        auto* managers = eng::SceneObject::Create("Managers");
        auto* init = managers->AddComponent<InterfaceInitializer>();
        init->SetEnabled(false);
        init->vertical = vertical;
        StyleManager::SetCurrentStyle(style);
    }
    // Reads the laid-out rectangle instead of the stored share, so a share that never reaches the
    // layout would show.
    float Width() { return ContentMenu::instance().myTransform->rect().width; }
    // Sets nothing but the position; a test that needs a drag distance fills in the delta itself.
    eng::PointerEventData Pointer(eng::Vector2 at) {
        eng::PointerEventData d;
        d.position = at;
        return d;
    }
    // The centre of an interface object, in screen pixels.
    eng::Vector2 ScreenCentre(eng::SceneObject* o) {
        // Pending layout changes are applied first, or the corners could still be those of the
        // previous layout.
        eng::Canvas::ForceUpdateCanvases();
        auto corners = static_cast<eng::RectTransform*>(o->transform())->GetWorldCorners();
        auto* canvas = o->GetComponentInParent<eng::Canvas>();
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre whatever the
        // object's pivot is.
        return eng::RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas(), (corners[0] + corners[2]) * 0.5f);
    }
    ContentMenuDragger* Handle() { return Part("Handle")->GetComponent<ContentMenuDragger>(); }
};

// The component lives on the "Managers" object while the panel it shows hangs under the overlay
// canvas. As the first child the panel is drawn before its siblings, which therefore lie over it.
TEST_F(SidePanel, MadeFromTheTemplateAsTheCanvasFirstChild) {
    Layout(false);
    ContentMenu& m = ContentMenu::instance();
    EXPECT_EQ(m.gameObject()->parent()->name, "Managers");
    EXPECT_EQ(m.contentMenuGO->parent(), CanvasManager::GetOverlayCanvasGO());
    EXPECT_EQ(m.contentMenuGO->GetSiblingIndex(), 0);
    EXPECT_TRUE(m.contentHolder && m.knowMoreContentHolder && m.notesEditor && m.notesText && m.externalEdge);
    EXPECT_EQ(m.fontSizeRefs.size(), 6u);
    EXPECT_FALSE(m.knowMoreToggle->gameObject()->activeSelf());
    // A new panel starts locked, so it cannot open before something unlocks it.
    EXPECT_TRUE(m.panelLocked);
}

// Show without arguments opens to 0.3 only from a share below about a tenth: 0.05 and 0.0999 are
// raised, while 0.2 stays, so a width the reader has chosen is kept.
TEST_F(SidePanel, ShowOpensOnlyANearlyClosedPanel) {
    for (auto [before, after] : {std::pair{0.05f, 0.3f}, std::pair{0.2f, 0.2f}, std::pair{0.0999f, 0.3f}}) {
        Panel();
        // Puts the panel at the starting share of this case; the plain Show after it is the call
        // under test.
        ContentMenu::Show(before, false);
        ContentMenu::Show();
        EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), after) << before;
    }
    // The last case ended at 0.3, and 0.3 of 1000 pixels is 300.
    EXPECT_FLOAT_EQ(Width(), 300);
    ContentMenu::Hide();
    EXPECT_FLOAT_EQ(Width(), 0);
}

// The bound itself does not count as showing: 0.02 is still hidden and 0.0201 is not.
TEST_F(SidePanel, ShowingMeansMoreThanTwoPercent) {
    Panel();
    ContentMenu::Show(0.02f, false);
    EXPECT_FALSE(ContentMenu::IsShowing());
    ContentMenu::Show(0.0201f, false);
    EXPECT_TRUE(ContentMenu::IsShowing());
}

// Runs without the Panel() call, so the lock the panel is made with still holds. Show, a drag to
// 400 and a Show with its own share all leave it at 0.
TEST_F(SidePanel, LockedPanelIgnoresEverything) {
    ContentMenu::Show();
    ContentMenu::DraggerPulled({400, 0});
    ContentMenu::Show(0.5f, false);
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0);
    ContentMenu::UnlockPanel();
    ContentMenu::Show();
    // The lock works in both directions: a panel locked while open ignores Hide and stays at 0.3.
    ContentMenu::LockPanel();
    ContentMenu::Hide();
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0.3f);
}

// This lock stops the plain Show but not the reader's hand: the drag to x 250 still gives 0.25.
TEST_F(SidePanel, AutomaticOpenLockLeavesDragsWorking) {
    Panel();
    ContentMenu::LockAutomaticOpen();
    ContentMenu::Show();
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0);
    ContentMenu::DraggerPulled({250, 10});
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0.25f);
    // After this Hide and the handle click that follows, still under the lock, the share has to
    // read the 0.25 that the drag gave.
    ContentMenu::Hide();
    auto down = Pointer({250, 10});
    Handle()->OnPointerDown(down);
    Handle()->OnPointerClick(down);
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0.25f);
    ContentMenu::UnlockAutomaticOpen();
    // With the lock gone, Hide closes the panel again.
    ContentMenu::Hide();
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0);
}

TEST_F(SidePanel, DragsStayWithinTheirLimits) {
    Panel();
    struct Case {
        float x;
        // 900 would be 0.9 and is held at 0.6, and -50 is held at 0. The case inside the range
        // comes last, to show that the panel leaves a limit again.
        float share;
    } cases[] = {{900, 0.6f}, {-50, 0}, {420, 0.42f}};
    for (const auto& c : cases) {
        ContentMenu::DraggerPulled({c.x, 100});
        EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), c.share) << c.x;
    }
}

TEST_F(SidePanel, PortraitPanelWithoutAnchorsReachesEightyPercent) {
    // Size and layout are changed before Panel(), so that the panel is made for the portrait
    // screen.
    eng::Screen::SetSize(500, 1000);
    Layout(true, StyleManager::Style::DefaultVertical);  // the book's portrait panel is a bottom strip
    Panel();
    EXPECT_FLOAT_EQ(ContentMenu::maxShowPercentage(), 0.8f);
    // In portrait the share is taken from the pointer's height: 950 of 1000 would be 0.95 and is
    // held at 0.8, which makes the strip 800 pixels high.
    ContentMenu::DraggerPulled({10, 950});
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0.8f);
    EXPECT_FLOAT_EQ(ContentMenu::instance().myTransform->rect().height, 800);
}

// The book's landscape panel hangs from the top bar's bottom anchor down to the screen's bottom,
// so its tabs start below the bar and the breadcrumbs whatever their height.
TEST_F(SidePanel, TheLandscapePanelHangsFromTheTopBarsBottomAnchor) {
    FromBook("Style-Default/TopMenu.tpl.json");
    FromBook("Style-Default/TopMenuAnimator.ctrl.json");
    // The track's set-up made a top bar before its template was there: a new one takes it.
    if (TopMenu* early = TopMenu::Existing()) eng::DestroyImmediate(early->gameObject());
    Layout(false);
    Panel();
    // Lets the bar and the panel settle, since the panel's upper edge depends on where the bar's
    // anchor ends up.
    Frames(2);
    eng::RectTransform* bottomAnchor = TopMenu::GetBottomAnchor();
    ASSERT_NE(bottomAnchor, nullptr);
    const float barBottom = bottomAnchor->position().y;
    ASSERT_LT(barBottom, 500 - 100);  // below the top bar and the breadcrumbs' row
    // Corner 1 is the upper left and corner 0 the lower left, so their y values are the upper and
    // the lower edge.
    auto top = [](eng::SceneObject* o) { return eng::RectTransform::Of(o)->GetWorldCorners()[1].y; };
    EXPECT_NEAR(top(ContentMenu::instance().contentMenuGO.get()), barBottom, 1e-3);
    EXPECT_NEAR(eng::RectTransform::Of(ContentMenu::instance().contentMenuGO.get())->GetWorldCorners()[0].y, 0, 1e-3);
    EXPECT_NEAR(top(Part("Tabs")), barBottom, 1e-3);
}

// Calls the handle's pointer methods in the order an event system would: down, perhaps drag, then
// click. The click alone toggles the panel, here from 0 to 0.3.
TEST_F(SidePanel, HandleClicksToggleButNotAfterADrag) {
    Panel();
    ContentMenuDragger* handle = Handle();
    auto at = Pointer({10, 100});
    handle->OnPointerDown(at);
    handle->OnPointerClick(at);
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0.3f);
    Frames(1);  // the handle moves to the panel's edge, at 300
    handle->OnPointerDown(at);
    // The press at x 10 was 290 pixels left of the edge at 300. The pointer at 110 plus those 290
    // gives 400, a share of 0.4.
    auto moved = Pointer({110, 100});
    handle->OnDrag(moved);
    const float dragged = ContentMenu::GetShowingPercentage();
    EXPECT_NEAR(dragged, 0.4f, 1e-4);  // the edge keeps its offset from the pointer
    // A click can still arrive when a drag ends over the same object. It must not toggle, or each
    // drag would close the panel it has just sized.
    handle->OnPointerClick(moved);
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), dragged);
    // A new press forgets the drag, so this click counts as a toggle again and closes the panel.
    handle->OnPointerDown(at);
    handle->OnPointerClick(at);
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0);
}

// The same dragger component also works on a tab. There a click closes the panel only if the tab
// was already on at the press; otherwise the click is meant to choose the tab.
TEST_F(SidePanel, TabHandleHidesOnlyWhenItsTabWasOn) {
    Panel();
    auto* tab = Part("ContentTab");
    auto* handle = tab->AddComponent<ContentMenuDragger>();
    auto at = Pointer({10, 480});
    ContentMenu::Show();
    // Taken out of its group, the toggle can be switched off without another tab being switched
    // on.
    tab->GetComponent<eng::Toggle>()->SetGroup(nullptr);
    tab->GetComponent<eng::Toggle>()->SetIsOn(false);
    // Only the dragger's methods are called, so the toggle keeps the state set above and the case
    // tests that state alone.
    handle->OnPointerDown(at);
    handle->OnPointerClick(at);
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0.3f);
    tab->GetComponent<eng::Toggle>()->SetIsOn(true);
    handle->OnPointerDown(at);
    handle->OnPointerClick(at);
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0);
}

// A hidden tab cannot stay the selected one, or the panel would show a page with no tab to leave
// it by.
TEST_F(SidePanel, HidingTheSelectedKnowMoreTabSelectsTheContentTab) {
    Layout(false);
    ContentMenu& m = ContentMenu::instance();
    ContentMenu::AllowKnowMoreTabToBeVisible(true);
    ContentMenu::SetKnowMoreTabShowing();
    // The two assertions fix the starting state: without them the test could pass with the content
    // tab selected all along.
    ASSERT_TRUE(m.knowMoreToggle->isOn());
    ASSERT_FALSE(m.contentToggle->isOn());
    ContentMenu::AllowKnowMoreTabToBeVisible(false);
    EXPECT_TRUE(m.contentToggle->isOn());
    EXPECT_FALSE(m.knowMoreToggle->gameObject()->activeSelf());
}

TEST_F(SidePanel, KnowMoreContentTurnsBracketTagsIntoRichText) {
    struct Case {
        const char* in;
        // Colour and italic tags are found in upper or lower case and come out in lower case. The
        // bold tag is left in its brackets.
        const char* out;
    } cases[] = {
        {"a [color=#ff0000]red[/color] b", "a <color=#ff0000>red</color> b"},
        {"[Color=blue]x[/Color]", "<color=blue>x</color>"},
        {"[i]it[/i] [b]kept[/b]", "<i>it</i> [b]kept[/b]"},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentMenu::ConvertKnowMoreTags(c.in), c.out);
    Layout(false);
    ContentMenu::SetKnowMoreContent("[Title]More[/Title]\nsee [i]this[/i]\n[Checkbox:axes][Init:true][Title:Axes]");
    EXPECT_FALSE(ContentMenu::KnowMoreContentIsEmpty());
    // Setting content a second time replaces the first instead of adding to it, hence the single
    // child below.
    ContentMenu::SetKnowMoreContent("[Title]Again[/Title]");
    // Removed objects leave the hierarchy only as a frame runs, so the children are counted after
    // one.
    Frames(1);
    EXPECT_EQ(ContentMenu::instance().knowMoreContentHolder->gameObject()->childCount(), 1u);
    ContentMenu::RemoveKnowMoreContent();
    Frames(1);
    EXPECT_TRUE(ContentMenu::KnowMoreContentIsEmpty());
}

// An empty note shows a grey centred placeholder and the add button; a real note shows its own
// text from the upper left and the edit button. In both states the editor stays apart from the
// displayed text.
TEST_F(SidePanel, NoteAndEmptyNoteLookDifferent) {
    ContentMenu& m = ContentMenu::instance();
    ContentMenu::SetNotesText("");
    EXPECT_EQ(m.notesText->text, "<color=#898989>Nenhuma anotação neste passo.</color>");
    EXPECT_EQ(m.notesText->alignment, eng::TextAnchor::UpperCenter);
    EXPECT_TRUE(m.addBtn->activeSelf());
    EXPECT_FALSE(m.editBtn->activeSelf());
    EXPECT_NEAR(m.notesBackground->color.r, 0.5f, 1e-6);
    ContentMenu::SetNotesText("mine");
    EXPECT_EQ(m.notesText->text, "mine");
    EXPECT_EQ(m.notesText->alignment, eng::TextAnchor::UpperLeft);
    // The editor is filled along with the display, so that editing starts from the existing note.
    EXPECT_EQ(ContentMenu::GetStepNotesFromEditor(), "mine");
    EXPECT_FALSE(m.addBtn->activeSelf());
    EXPECT_TRUE(m.editBtn->activeSelf());
    EXPECT_FALSE(m.saveBtn->activeSelf());
    EXPECT_FALSE(m.notesEditor->gameObject()->activeSelf());
    EXPECT_NEAR(m.notesBackground->color.a, 0.16f, 1e-6);
}

// Hidden, the panel is 0 wide: none of its rows, buttons, tabs or notes is left over the view
// to be drawn or pressed; the handle at its edge stays.
TEST_F(SidePanel, AHiddenPanelLeavesNothingOfItsOwnOverTheView) {
    eng::EventSystem* events = eng::EventSystem::GetOrCreate();
    Panel();
    ContentMenu::Show();
    Frames(1);
    const char* parts[] = {"IndexButton", "BiggerFontButton", "NextButton", "ContentTab", "AddNotesBtn", "NotesTextBackground"};
    std::vector<eng::Vector2> centres;
    // The places are taken while the panel is open, because at width 0 the parts no longer have
    // the places a reader would press.
    for (const char* name : parts) centres.push_back(ScreenCentre(Part(name)));
    ContentMenu::Hide();
    Frames(1);
    eng::SceneObject* panel = ContentMenu::instance().contentMenuGO.get();
    for (size_t i = 0; i < centres.size(); ++i) {
        // Each hit is checked for its ancestry: a hit inside the panel counts as left over unless
        // it belongs to the handle, which is a child of the panel too.
        for (const eng::RaycastResult& hit : events->RaycastAll(centres[i]))
            EXPECT_FALSE(hit.gameObject->IsChildOf(panel) && !hit.gameObject->IsChildOf(Part("Handle")))
                << parts[i] << " still takes a press at its place: " << hit.gameObject->name;
    }
    // The handle has to stay pressable, since it is the way to open a hidden panel by pointer.
    EXPECT_FALSE(events->RaycastAll(ScreenCentre(Part("Handle"))).empty());
}

// "Anotar" (no note yet) and the edit button (a note) open the editor ready for the keys.
class NotesButtons : public SidePanel, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotesButtons, OpenTheEditorFocusedForTheFirstKey) {
    eng::EventSystem* events = eng::EventSystem::GetOrCreate();
    Panel();
    ContentMenu::Show();
    // The note decides which of the two buttons is shown: "Marte" brings up the edit button, and
    // an empty note the add button.
    ContentMenu::SetNotesText(std::string(GetParam()) == "EditBtn" ? "Marte" : "");
    Frames(2);
    eng::Vector2 at = ScreenCentre(Part(GetParam()));
    // The press goes through the event system at the button's place on screen, so it also fails if
    // something else lies over the button.
    events->PointerMove(at);
    events->PointerDown(at, eng::PointerButton::Left);
    events->PointerUp(at, eng::PointerButton::Left);
    eng::InputField* editor = ContentMenu::instance().notesEditor.get();
    ASSERT_TRUE(editor->gameObject()->activeInHierarchy());
    // Typed text goes to the field that has the focus, so it arrives in the editor only if the
    // press has focused it.
    eng::ui::TextInput::Type("Órbita");
    EXPECT_TRUE(editor->isFocused());
    // With a note already there the new text has to follow it, which shows that the caret starts
    // at the end.
    EXPECT_EQ(editor->text(), std::string(GetParam()) == "EditBtn" ? "MarteÓrbita" : "Órbita");
}

INSTANTIATE_TEST_SUITE_P(Table, NotesButtons, ::testing::Values("AddNotesBtn", "EditBtn"));

// Showing the notes again moves the text's lower left offset to (1, 1) and two frames later back
// to (0, 0). The changed rectangle is what makes the layout run again.
TEST_F(SidePanel, ShownNotesEditorRebuildsTheNoteLayoutOverTwoFrames) {
    eng::SceneObject* notes = Part("SideNotes");
    auto* layout = static_cast<eng::RectTransform*>(Part("NotesText")->transform());
    notes->SetActive(false);
    notes->SetActive(true);
    EXPECT_EQ(layout->offsetMin(), (eng::Vector2{1, 1}));
    Frames(2);
    EXPECT_EQ(layout->offsetMin(), (eng::Vector2{0, 0}));
}

TEST_F(SidePanel, PortraitNavigationButtonsFollowTheStep) {
    eng::Screen::SetSize(500, 1000);
    Layout(true);
    ContentMenu& m = ContentMenu::instance();
    struct Case {
        const char* step;
        // Steps a and o are the ends of the fixture's track. The first has nothing before it, and
        // on the last the done button takes the place of the next button.
        bool prev, next, done;
    } cases[] = {{"a", false, true, false}, {"b", true, true, false}, {"o", true, false, true}};
    for (const auto& c : cases) {
        TrackManager::GetCurrentTrack()->SelectStep(c.step, true);
        ContentMenu::UpdateButtonsAccordingToStep();
        EXPECT_EQ(m.prevBtnGO->activeSelf(), c.prev) << c.step;
        EXPECT_EQ(m.nextBtnGO->activeSelf(), c.next) << c.step;
        EXPECT_EQ(m.doneBtnGO->activeSelf(), c.done) << c.step;
    }
}

TEST_F(SidePanel, SimplifiedStyleStretchesTheNavigationButtonsOverTheirGrandparent) {
    Layout(false, StyleManager::Style::SimpleHorizontal);
    ContentMenu& m = ContentMenu::instance();
    for (eng::SceneObject* button : {m.prevBtnGO.get(), m.nextBtnGO.get(), m.doneBtnGO.get()}) {
        EXPECT_EQ(button->parent()->name, "SideContent") << button->name;
        auto* rect = static_cast<eng::RectTransform*>(button->transform());
        // An upper anchor of (1, 1) together with a lower offset of (0, 0) ties the button to its
        // new parent's edges instead of to a fixed size.
        EXPECT_EQ(rect->anchorMax(), (eng::Vector2{1, 1}));
        EXPECT_EQ(rect->offsetMin(), (eng::Vector2{0, 0}));
    }
    // Moving the buttons must not cut them off from the step logic: on the first step the previous
    // button is still hidden.
    TrackManager::GetCurrentTrack()->SelectStep("a", true);
    ContentMenu::UpdateButtonsAccordingToStep();
    EXPECT_FALSE(m.prevBtnGO->activeSelf());
}

// High contrast paints the holder black and the text white, and also rewrites colour tags inside
// the text, since a tag would override the text's own colour and leave black on black.
TEST_F(SidePanel, HighContrastRecoloursAndEndsWithTheNextContent) {
    Layout(false);
    manager->SetContent("a", "Plain {color=#000000}dark{/color}");
    manager->SetStepContent("a");
    ContentMenu& m = ContentMenu::instance();
    // The row is fetched once and read again after both switches, so it is recoloured in place and
    // not built anew.
    eng::Text* row = ContentMenu::GetContentHolder()->gameObject()->GetChild(0)->GetComponent<eng::Text>();
    Part("HighContrastOnBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(m.inHighContrastMode);
    EXPECT_EQ(m.contentHolderImageForContrast->color, eng::Color::black);
    EXPECT_EQ(row->color, eng::Color::white);
    EXPECT_EQ(row->text, "Plain <color=#ffffff>dark</color>\n");
    EXPECT_TRUE(m.highContrastOffBtn->activeSelf());
    EXPECT_FALSE(m.highContrastOnBtn->activeSelf());
    // Showing the content tab ends the mode and has to bring back the colour written in the
    // content, #000000, and not merely some readable one.
    ContentMenu::SetContentTabShowing();
    EXPECT_FALSE(m.inHighContrastMode);
    EXPECT_EQ(row->text, "Plain <color=#000000>dark</color>\n");
    EXPECT_EQ(m.contentHolderImageForContrast->color, eng::Color::white);
}

// Makes a rectangle of a given size at a given place; a null parent makes it the root of its own
// tree.
eng::RectTransform* Rect(const char* name, eng::SceneObject* parent, eng::Vector2 pos, eng::Vector2 size) {
    auto* o = eng::SceneObject::Create(name, parent, &eng::TypeOf<eng::RectTransform>());
    auto* r = static_cast<eng::RectTransform*>(o->transform());
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

// The rectangle spans the positions of its four anchors. From x -200 to 100 the width is 300 and
// the middle -50; from y 100 to 300 the height is 200 and the middle 200.
TEST_F(SidePanel, ExternalAnchorsFitBetweenTheirAnchors) {
    auto* root = Rect("Root", nullptr, {0, 0}, {1000, 1000});
    auto* target = Rect("Target", root->gameObject(), {0, 0}, {10, 10});
    auto* anchors = target->gameObject()->AddComponent<ExternalAnchors>();
    anchors->leftAnchor = Rect("L", root->gameObject(), {-200, 0}, {1, 1});
    anchors->rightAnchor = Rect("R", root->gameObject(), {100, 0}, {1, 1});
    anchors->topAnchor = Rect("T", root->gameObject(), {0, 300}, {1, 1});
    anchors->bottomAnchor = Rect("B", root->gameObject(), {0, 100}, {1, 1});
    anchors->CalculatePosition();
    EXPECT_NEAR(target->rect().width, 300, 1e-3);
    EXPECT_NEAR(target->rect().height, 200, 1e-3);
    EXPECT_NEAR(target->localPosition().x, -50, 1e-3);
    EXPECT_NEAR(target->localPosition().y, 200, 1e-3);
}

TEST_F(SidePanel, ExternalAnchorsWithoutParentRectangleRemoveThemselves) {
    auto* lone = eng::SceneObject::Create("Lone", nullptr, &eng::TypeOf<eng::RectTransform>());
    lone->AddComponent<ExternalAnchors>()->CalculatePosition();
    // The component's removal takes effect as a frame runs, so the lookup comes after one.
    Frames(1);
    EXPECT_EQ(lone->GetComponent<ExternalAnchors>(), nullptr);
}

TEST_F(SidePanel, TextDragsAreRelayedByTheirLargerAxis) {
    // The recorder sits on the object with the content manager's name, which is where the relay's
    // messages arrive.
    auto* recorder = eng::SceneObject::Find(SideHtmlContentManager::objectName)->AddComponent<DragRecorder>();
    auto* relay = eng::SceneObject::Create("Text")->AddComponent<MainHtmlDragger>();
    // The axis is chosen by absolute size: 30 against -5 goes to the sections with x, and 4
    // against -12 to the index with y, sign kept.
    for (eng::Vector2 delta : {eng::Vector2{30, -5}, eng::Vector2{4, -12}}) {
        auto d = Pointer({0, 0});
        d.delta = delta;
        relay->OnDrag(d);
    }
    EXPECT_EQ(recorder->got, (std::vector<std::string>{"sections 30", "index -12"}));
}

}  // namespace
}  // namespace tomo::test
