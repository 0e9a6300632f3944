// The breadcrumbs bar: building, selection marks, sticky headers, scrolling, clicks, note marks,
// the scroll bar's size and the fling of short swipes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Bundles.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "panels/widgets/scroll/ScrollRectSwipper.h"
#include "panels/widgets/scroll/ScrollRectSwipperElement.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "tests/panels/bars/BarsFixture.h"

namespace tomo::test {
namespace {

// Gives the names in sibling order, so comparing the list checks the order as well as the content.
// Inactive children are left out, which means a hidden object neither breaks an expected list nor
// shows up in it. The object must exist: a failed lookup passed in here would be dereferenced.
std::vector<std::string> ChildNames(eng::SceneObject* o) {
    std::vector<std::string> names;
    for (eng::SceneObject* c : o->children())
        if (c->activeSelf()) names.push_back(c->name);
    return names;
}

using Ids = std::vector<std::string>;

TEST_F(BarsTest, BuiltTwoFramesAfterTheTrackWithNumberedLessonsAndPartsAndFadesIn) {
    // UseTrack leaves the frames to the test, so the state between the two frames can be checked:
    // after the first the bar exists but is not built, after the second it is.
    UseTrack(kBarsTrack);
    Frames(1);
    ASSERT_NE(BreadcrumbsMenu::instance(), nullptr);
    EXPECT_FALSE(bar().built);
    Frames(1);
    ASSERT_TRUE(bar().built);
    EXPECT_EQ(bar().breadcrumbsMenu->parent(), TopMenu::GetBreadcrumbsHolder()->gameObject());
    EXPECT_EQ(ChildNames(holder()->gameObject()), (Ids{"L1", "P1", "P2", "L2", "P3"}));
    EXPECT_EQ(ChildNames(element("P1")->gameObject()->FindDescendant("StepsHolder")), (Ids{"a", "b"}));
    std::vector<std::pair<std::string, std::string>> prefixes;
    for (const char* id : {"L1", "P1", "P2", "L2", "P3", "a", "e"}) prefixes.emplace_back(id, crumb(id)->prefix);
    // Part numbers start again in each lesson, so the first part of L2 is 2.1 and not 2.3. Steps
    // get an empty prefix.
    EXPECT_EQ(prefixes, (std::vector<std::pair<std::string, std::string>>{
                            {"L1", "1. "}, {"P1", "1.1. "}, {"P2", "1.2. "}, {"L2", "2. "}, {"P3", "2.1. "}, {"a", ""}, {"e", ""}}));
    // The sticky headers do not scroll: they sit beside the scrolled holder, lesson over part.
    EXPECT_EQ(ChildNames(holder()->gameObject()->parent()), (Ids{"BreadcrumbsHolder", "FloatingPart", "FloatingLesson"}));
    // Both horizontal anchors are 0 and the vertical ones run from 0 to 1: the header hangs on the
    // left edge and stretches over the full height of its parent.
    auto* sticky = static_cast<eng::RectTransform*>(bar().floatingLesson->transform());
    EXPECT_EQ(sticky->anchorMin(), (eng::Vector2{0, 0}));
    EXPECT_EQ(sticky->anchorMax(), (eng::Vector2{0, 1}));
    // The bar is still fully transparent in the frame that builds it, and the fade is complete 30
    // frames later.
    EXPECT_EQ(bar().canvasGroup->alpha, 0);
    Frames(30);
    EXPECT_EQ(bar().canvasGroup->alpha, 1);
}

// The bar looks its template up at set-up and builds from it two frames later. A bundle load and
// unload in between clear the resources' cache, and the template file is then replaced and read
// again: the bar still builds from the template it looked up.
TEST_F(BarsTest, BuildsFromItsTemplateWhenTheResourcesChangeBeforeTheBuild) {
    UseTrack(kBarsTrack);
    std::filesystem::path bundle = eng::Paths::persistentDataPath() / "bundles" / "Extra";
    eng::Files::WriteText(bundle / "Extra" / "Note.txt", "extra");
    ASSERT_TRUE(eng::Bundles::Load(bundle));
    ASSERT_TRUE(eng::Bundles::Unload("Extra"));
    // The replacement has only a name and a RectTransform. A bar built from it would lack the
    // holder and the elements checked below.
    Style("BreadcrumbsMenu", R"({"name": "Replaced", "transform": {"type": "RectTransform"}})");
    // Shows that the replacement is what a new lookup now returns. If the old template were still
    // cached, the test would pass without showing anything.
    ASSERT_EQ(StyleManager::GetTemplate("BreadcrumbsMenu")->root["name"], "Replaced");
    Frames(2);
    ASSERT_TRUE(bar().built);
    EXPECT_EQ(ChildNames(holder()->gameObject()), (Ids{"L1", "P1", "P2", "L2", "P3"}));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(BarsTest, AnIdUsedTwiceKeepsItsFirstElement) {
    // In the track text the number of tabs sets the level: none for a lesson, one for a part, two
    // for a step. L1 comes first as a lesson and again as a step of P1. The second one is refused
    // with an error, and the steps around it, a and b, are still built.
    Build("#T\nL1@Lab\n\tP1@Lab\n\t\ta@Lab\n\t\tL1@Lab\n\t\tb@Lab\n");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Element L1 seems to be defined twice..."));
    EXPECT_EQ(ChildNames(element("P1")->gameObject()->FindDescendant("StepsHolder")), (Ids{"a", "b"}));
    EXPECT_FALSE(crumb("L1")->isStep);
}

TEST_F(BarsTest, LessonsWithoutPartsAndANewTrackThatReplacesTheStrip) {
    // L1 has no part, so P belongs to the second lesson and is numbered 2.1. The scroll call that
    // follows runs with L1 at the edge, where there is no part of that lesson to pin.
    Build("#T\nL1@Lab\nL2@Lab\n\tP@Lab\n\t\ta@Lab\n");
    EXPECT_EQ(ChildNames(holder()->gameObject()), (Ids{"L1", "L2", "P"}));
    EXPECT_EQ(crumb("P")->prefix, "2.1. ");
    bar().BreadcrumbsMenuScrolled();
    EXPECT_EQ(bar().floatingLessonGuideID, "L1");
    TrackManager::instance().AddTracksFromText("#U\nM@Lab\n\tQ@Lab\n\t\tz@Lab\n");
    TrackManager::DoLoadTrack("U", true);
    // Enough frames for the new track to be picked up and built. The old elements must be gone
    // from the lookup as well as from the strip, so that an id of the first track finds nothing.
    Frames(3);
    EXPECT_EQ(bar().trackId, "U");
    EXPECT_EQ(ChildNames(holder()->gameObject()), (Ids{"M", "Q"}));
    EXPECT_EQ(element("L1"), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(BarsTest, SelectionMarksFollowTheStep) {
    // Asked for before the elements exist, the selection is marked once they do.
    UseTrack(kBarsTrack);
    TrackManager::SelectStepById("b");
    Frames(3);
    EXPECT_EQ(Selected(), (Ids{"L1", "P1", "b"}));
    // Checked without running a frame, because marks on a built bar change right away. The step
    // before d is c, in another part and another lesson, so going back has to move all three marks
    // and clear the old ones.
    TrackManager::SelectStepById("d");
    EXPECT_EQ(Selected(), (Ids{"L2", "P3", "d"}));
    TrackManager::SelectPreviousStep();
    EXPECT_EQ(Selected(), (Ids{"L1", "P2", "c"}));
    EXPECT_EQ(crumb("c")->myTextElement->color, crumb("c")->selectedFontColor);
    EXPECT_EQ(crumb("d")->myTextElement->color, crumb("d")->defaultFontColor);
}

TEST_F(BarsTest, TheSimplifiedStyleMarksNothing) {
    Build();
    // The style changes after the bar was built, so it has to be looked at on each selection and
    // not only while building.
    StyleManager::SetCurrentStyle(StyleManager::Style::SimpleHorizontal);
    TrackManager::SelectStepById("d");
    EXPECT_EQ(Selected(), Ids{});
    EXPECT_EQ(bar().selectedStep, "");
}

TEST_F(BarsTest, StickyHeadersArePinnedAndPushedOut) {
    Build();
    Freeze();
    // The positions below hold only for this width. On the strip L1 starts at 0, P1 at 200, P2 at
    // 300, L2 at 400 and P3 at 600, with lessons 200 wide. At 250 shown, L2 stands at 150 and
    // pushes the 200 wide lesson header to -50, while P3 stands near 350. At 100 shown, P2 stands
    // at 200 and P1's header ends up 20 to its left.
    ASSERT_FLOAT_EQ(holder()->rect().width, 700);
    struct Case {
        float shown;
        float lessonX;
        const char* lesson;
        float partX;
        const char* part;
    };
    const Case cases[] = {
        {0, 0, "L1", 200, "P1"},        // lesson 1 at the edge, its first part right after it
        {100, 0, "L1", 180, "P1"},      // lesson 1 straddles the edge; P2 pushes P1's header
        {150, 0, "L1", 200, "P2"},      // P2 reached the lesson header: it is pinned
        {250, -50, "L1", 350.1f, "P3"}, // lesson 1 has left: lesson 2 pushes its header out
        {450, 0, "L2", 200, "P3"},      // lesson 2 reached the edge
    };
    for (const Case& c : cases) {
        ScrollTo(c.shown);
        // The handler is called by hand after each move, so the headers are placed for this offset
        // without waiting for a frame.
        bar().BreadcrumbsMenuScrolled();
        EXPECT_NEAR(LocalX("FloatingLesson"), c.lessonX, 1e-3f) << c.shown;
        EXPECT_EQ(bar().floatingLessonGuideID, c.lesson) << c.shown;
        EXPECT_NEAR(LocalX("FloatingPart"), c.partX, 1e-3f) << c.shown;
        EXPECT_EQ(bar().floatingPartGuideID, c.part) << c.shown;
    }
}

// Step names scrolled under the sticky lesson header show whole letters beside it: no glyph is
// drawn across the header's right edge (where "Mercurio" once showed as half an "e").
TEST_F(BarsTest, StepNamesBesideTheStickyLessonHeaderShowOnlyWholeLetters) {
    Build();
    Freeze();
    std::vector<eng::Text*> names;
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        eng::Text* t = crumb(id)->myTextElement.get();
        // A longer name than the step's own gives more glyphs that could fall on the edge of the
        // header.
        t->text = "Mercurio e Venus";
        names.push_back(t);
    }
    int seen = 0;
    for (float shown : {0.0f, 40.0f, 60.0f, 100.0f, 150.0f, 250.0f, 330.0f, 450.0f}) {
        ScrollTo(shown);
        bar().BreadcrumbsMenuScrolled();
        // Corner 2 is the top right one, so this is the header's right edge in world space. The
        // glyph edges are turned into world space too, as the two belong to different transforms.
        float cover = bar().floatingLessonTransform->GetWorldCorners()[2].x;
        for (eng::Text* t : names) {
            auto* r = static_cast<eng::RectTransform*>(t->transform());
            for (const eng::GlyphQuad& q : t->glyphs()) {
                float left = r->TransformPoint({q.rect.xMin(), 0, 0}).x;
                float right = r->TransformPoint({q.rect.xMax(), 0, 0}).x;
                // A glyph may end or begin right at the edge, with a thousandth of tolerance for
                // rounding. Only one that starts left of it and ends right of it counts as cut.
                EXPECT_FALSE(left < cover - 1e-3f && right > cover + 1e-3f)
                    << "shown " << shown << ": a glyph of " << t->gameObject()->parent()->name << " across " << cover;
                seen += right > cover;
            }
        }
    }
    // Without a glyph to the right of the header the loop would pass while showing nothing, for
    // example if all the names were hidden.
    EXPECT_GT(seen, 0);
}

TEST_F(BarsTest, StickyHeadersShowTheSelectedStateOfWhatTheyPin) {
    Build();
    Freeze();
    // Step d belongs to L2 and P3, the two that are pinned at 450. Back at 0 the header stands for
    // L1, which is not selected, so the mark has to be taken off again when the header changes
    // what it shows.
    TrackManager::SelectStepById("d");
    ScrollTo(450);
    bar().BreadcrumbsMenuScrolled();
    EXPECT_TRUE(bar().floatingLessonElement->IsSelected());
    EXPECT_TRUE(bar().floatingPartElement->IsSelected());
    ScrollTo(0);
    bar().BreadcrumbsMenuScrolled();
    EXPECT_FALSE(bar().floatingLessonElement->IsSelected());
}

TEST_F(BarsTest, ScrollingToAnElementEasesToItsPosition) {
    Build();
    Freeze();
    // The target is the element's start on the strip, less 200 for a part, divided by the 400 the
    // strip can move. P2 starts at 300, so (300 - 200) / 400 is 0.25, and its step c has the same
    // target. L2 gives 400 / 400, P3 (600 - 200) / 400, and P1 (200 - 200) / 400.
    struct Case {
        const char* id;
        float target;
    };
    // Parts stop just right of their pinned lesson header (200 wide); the strip can move 400.
    const Case cases[] = {{"P2", 0.25f}, {"c", 0.25f}, {"L2", 1}, {"P3", 1}, {"P1", 0}};
    for (const Case& c : cases) {
        // 200 of 400 is a normalized position of 0.5, so targets lie on both sides of the start.
        ScrollTo(200);
        bar().BreadcrumbsMenuScrolled();
        BreadcrumbsMenu::ScrollMenuToElement(c.id);
        EXPECT_NEAR(bar().scrollNPTarget, c.target, 1e-5f) << c.id;
        Frames(15);  // halfway through the half second: between start and target
        float mid = scroller()->horizontalNormalizedPosition();
        // The product is positive only if the strip has moved from 0.5 towards the target's side.
        // The next check makes sure it did not simply jump there.
        EXPECT_GT((mid - 0.5f) * (c.target - 0.5f), 0) << c.id;
        EXPECT_GT(std::fabs(mid - c.target), 1e-3f) << c.id;
        // Together 35 frames, a little more than the half second the movement takes. The tween's
        // value goes back to -1 once it is done.
        Frames(20);
        EXPECT_NEAR(scroller()->horizontalNormalizedPosition(), c.target, 1e-4f) << c.id;
        EXPECT_EQ(bar().scrollTween, -1) << c.id;
    }
    BreadcrumbsMenu::ScrollMenuToElement("nowhere");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Requested to scroll to an invalid element -- id nowhere not found"));
}

TEST_F(BarsTest, OtherPanelsReachTheBarByMessage) {
    Build();
    Freeze();
    eng::Files::WriteText(eng::Paths::persistentDataPath() / "Lab" / "e_notes.txt", "Saturn's rings");
    // The method is found by its name in a string, so renaming it in the bar would still compile
    // here and in other callers. A note lies in the Lab folder, in a file named after the step's
    // id.
    bar().gameObject()->SendMessage("IndicateStepsWithNotes");
    EXPECT_TRUE(element("e")->gameObject()->FindDescendant("StepHasNotesIndicator")->activeSelf());
    bar().gameObject()->SendMessage("ScrollMenuToElement", eng::Value(std::string("P2")));
    EXPECT_NEAR(bar().scrollNPTarget, 0.25f, 1e-5f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(BarsTest, AStripThatFitsItsViewDoesNotScroll) {
    Build();
    Freeze();
    // At 700 the strip has no room to move at all, and dividing by that range would give 0 / 0.
    // This is what the check for not-a-number below is about.
    for (float view : {700.0f, 900.0f}) {  // exactly as wide as the strip, and wider
        TopMenu::GetBreadcrumbsHolder()->SetSizeDelta({view, 60});
        eng::Canvas::ForceUpdateCanvases();
        ScrollTo(0);
        // -7 lies outside the range of 0 to 1, so finding it unchanged shows that no target was
        // set.
        bar().scrollNPTarget = -7;
        BreadcrumbsMenu::ScrollMenuToElement("L2");
        Frames(40);
        EXPECT_EQ(bar().scrollNPTarget, -7) << view;
        EXPECT_FLOAT_EQ(holder()->anchoredPosition().x, 0) << view;
        EXPECT_FALSE(std::isnan(scroller()->horizontalNormalizedPosition())) << view;
    }
}

TEST_F(BarsTest, AZeroLengthScrollJumpsToItsTarget) {
    Build();
    Freeze();
    // With a length of 0 the progress cannot be found by dividing elapsed time by it. The scroll
    // has to end at the target within two frames instead of the usual half second.
    bar().scrollTotalTween = 0;
    BreadcrumbsMenu::ScrollMenuToElement("L2");
    Frames(2);
    EXPECT_NEAR(scroller()->horizontalNormalizedPosition(), 1, 1e-4f);
}

// A press, a drag of `moved` pixels in the given steps and a release, straight to the handlers.
void Gesture(eng::SceneObject* o, float moved, int steps) {
    eng::PointerEventData d;
    d.position = {10, 10};
    // Calling the handlers directly skips the event system's hit test and its drag threshold, so
    // each step arrives as a drag. No frame runs between press and release.
    eng::ExecuteEvents::Execute<eng::IPointerDownHandler>(o, d, &eng::IPointerDownHandler::OnPointerDown);
    for (int i = 0; i < steps; ++i) {
        // The distance is split evenly: 10 pixels in 4 steps are 2.5 each. The handlers therefore
        // have to add the deltas up to know how far the pointer went.
        d.delta = {moved / static_cast<float>(steps), 0};
        d.position += d.delta;
        eng::ExecuteEvents::Execute<eng::IDragHandler>(o, d, &eng::IDragHandler::OnDrag);
    }
    eng::ExecuteEvents::Execute<eng::IPointerUpHandler>(o, d, &eng::IPointerUpHandler::OnPointerUp);
    eng::ExecuteEvents::Execute<eng::IPointerClickHandler>(o, d, &eng::IPointerClickHandler::OnPointerClick);
}

TEST_F(BarsTest, AReleaseSelectsOnlyAfterLessThanTenPixelsOfMovement) {
    Build();
    // Exactly 10 pixels already counts as a drag, though no single step is longer than 2.5. The 9
    // pixels of the next gesture stay below the limit and select.
    Gesture(element("c")->gameObject(), 10, 4);
    EXPECT_EQ(bar().selectedStep, "");
    Gesture(element("c")->gameObject(), 9, 3);
    EXPECT_EQ(bar().selectedStep, "c");
    EXPECT_EQ(TrackManager::GetSelectedStep()->Id(), "c");
}

// The screen point at the centre of an element, after a layout pass.
eng::Vector2 Centre(eng::RectTransform* r) {
    // Positions may be out of date after a change to the strip, and a pointer sent to an old
    // centre could miss the element.
    eng::Canvas::ForceUpdateCanvases();
    auto corners = r->GetWorldCorners();
    eng::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    return {c.x, c.y};
}

TEST_F(BarsTest, ThroughThePointerAClickOnAStepSelectsItAndADragScrollsTheStrip) {
    Build();
    Frames(2);
    eng::EventSystem* es = eng::EventSystem::current();
    ASSERT_NE(es, nullptr);
    eng::Vector2 at = Centre(element("b"));
    ASSERT_LT(at.x, 300);  // inside the view
    float before = holder()->anchoredPosition().x;
    es->PointerDown(at);
    es->PointerMove(at + eng::Vector2{-20, 0});
    es->PointerMove(at + eng::Vector2{-40, 0});
    es->PointerUp(at + eng::Vector2{-40, 0});
    // The strip follows the pointer from where the drag began (past the 10-pixel threshold).
    EXPECT_NEAR(holder()->anchoredPosition().x, before - 20, 1e-3f);
    EXPECT_EQ(bar().selectedStep, "");
    // The drag has moved the strip, so the centre is worked out again before the click.
    at = Centre(element("b"));
    es->Click(at);
    EXPECT_EQ(bar().selectedStep, "b");
    EXPECT_EQ(TrackManager::GetSelectedStep()->Id(), "b");
}

TEST_F(BarsTest, ChildrenOfTheViewPassPressesAndDragsOn) {
    Build();
    auto* o = eng::SceneObject::Create("Child", holder()->gameObject(), &eng::TypeOf<eng::RectTransform>());
    auto* child = o->AddComponent<ScrollRectSwipperElement>();
    // The child is given its swipper by hand, as it was not made by the bar.
    child->swipper = scroller()->GetComponent<ScrollRectSwipper>();
    Gesture(o, 24, 2);
    EXPECT_FLOAT_EQ(child->totalDragDuringClick, 24);
    // Two drags on the child count as two on the swipper, so each is passed on exactly once. The
    // velocity is 20 times the 24 pixels moved, as in the swipe test at the end.
    EXPECT_EQ(child->swipper->dragCount, 2);
    EXPECT_FLOAT_EQ(scroller()->velocity().x, 480);
}

TEST_F(BarsTest, ClicksOnHeadersScrollToWhatTheyShow) {
    Build();
    Freeze();
    ScrollTo(150);
    bar().BreadcrumbsMenuScrolled();
    ASSERT_EQ(bar().floatingPartGuideID, "P2");
    // The strip moves on but the scroll handler is not called, so the header keeps P2. The click
    // must go to the element the header names, not to what now lies beneath it.
    ScrollTo(450);
    BreadcrumbsMenu::ClassElementClicked(bar().floatingPart.get());  // still names P2: 0.25
    EXPECT_NEAR(bar().scrollNPTarget, 0.25f, 1e-5f);
    BreadcrumbsMenu::ClassElementClicked(element("L2")->gameObject());
    EXPECT_NEAR(bar().scrollNPTarget, 1, 1e-5f);
    // Clicks on headers only scroll; the selected step stays as it was.
    EXPECT_EQ(bar().selectedStep, "");
}

TEST_F(BarsTest, NoteMarksShowOnStepsWithANote) {
    Build();
    eng::Files::WriteText(eng::Paths::persistentDataPath() / "Lab" / "b_notes.txt", "Look at the rings");
    // A note of nothing but white space counts as no note, so d gets no mark although its file
    // exists.
    eng::Files::WriteText(eng::Paths::persistentDataPath() / "Lab" / "d_notes.txt", "  \n");
    BreadcrumbsMenu::IndicateStepsWithNotes();
    for (const char* id : {"a", "b", "c", "d", "e"})
        EXPECT_EQ(element(id)->gameObject()->FindDescendant("StepHasNotesIndicator")->activeSelf(), std::string(id) == "b")
            << id;
}

TEST_F(BarsTest, ANoteThatDoesNotReadIsKeptWithoutAMarkAndSaidOnce) {
    Build();
    const auto file = eng::Paths::persistentDataPath() / "Lab" / "b_notes.txt";
    ASSERT_TRUE(eng::Files::WriteText(file, "Look at the rings"));
    // The file exists and has text, but reading it fails from here on. The marks are updated twice
    // to show that the failure is logged only the first time; the loop below counts the log
    // entries that name the file.
    ASSERT_TRUE(eng::Files::FailReadsOf(file, std::make_error_code(std::errc::io_error)));
    BreadcrumbsMenu::IndicateStepsWithNotes();
    BreadcrumbsMenu::IndicateStepsWithNotes();
    EXPECT_FALSE(element("b")->gameObject()->FindDescendant("StepHasNotesIndicator")->activeSelf());
    int said = 0;
    for (const auto& e : log.entries()) said += e.text.find(file.string()) != std::string::npos;
    EXPECT_EQ(said, 1);
    eng::Files::ClearReadFaults();
    // The failed reads must not have emptied or removed the note. Once it can be read again, the
    // next update shows its mark.
    EXPECT_EQ(eng::Files::ReadText(file), "Look at the rings");
    BreadcrumbsMenu::IndicateStepsWithNotes();
    EXPECT_TRUE(element("b")->gameObject()->FindDescendant("StepHasNotesIndicator")->activeSelf());
}

TEST_F(BarsTest, TheScrollBarStaysBigForASecondAfterRelease) {
    Build();
    eng::Animator* animator = bar().breadcrumbsAnimator.get();
    ASSERT_NE(animator, nullptr);
    BreadcrumbsMenu::ScrollClickedDown();
    EXPECT_TRUE(animator->GetBool("ScrollbarBig"));
    // Two seconds with the bar held down: the second of waiting must not start before the release.
    Frames(120);
    EXPECT_TRUE(animator->GetBool("ScrollbarBig"));
    BreadcrumbsMenu::ScrollClickedUp();
    // At 60 frames a second, 55 frames are about 0.92 seconds and the 10 after them make about
    // 1.08, so the change has to fall between the two checks. The timer then goes back to -1.
    Frames(55);
    EXPECT_TRUE(animator->GetBool("ScrollbarBig"));
    Frames(10);
    EXPECT_FALSE(animator->GetBool("ScrollbarBig"));
    EXPECT_EQ(bar().scrollIdleTimer, -1);
}

TEST_F(BarsTest, ShortSwipesFling) {
    Build();
    auto* swipper = scroller()->GetComponent<ScrollRectSwipper>();
    ASSERT_NE(swipper, nullptr);
    struct Case {
        float moved;
        int drags;
        float velocity;
    };
    // A fling has 20 times the distance as its velocity: 30 pixels give 600, 8 give 160, and the
    // sign is kept. Two drags still fling but three do not, and 7 pixels are too few where 8 are
    // enough.
    const Case cases[] = {{30, 2, 600}, {-30, 1, -600}, {30, 3, 0}, {7, 1, 0}, {8, 2, 160}};
    for (const Case& c : cases) {
        // Clears the velocity of the case before. Otherwise the third case, which expects 0, could
        // still find the -600 of the second.
        scroller()->StopMovement();
        Gesture(swipper->gameObject(), c.moved, c.drags);
        EXPECT_FLOAT_EQ(scroller()->velocity().x, c.velocity) << c.moved << " " << c.drags;
    }
}

}  // namespace
}  // namespace tomo::test
