// Widgets driven by pointer events and from code, and event bindings loaded from templates.
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Clipboard.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Overlay.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {

// An overlay with one button over the middle of the screen.
class OverlayPanel : public Behaviour, public IOverlayDrawer {
    TOMO_COMPONENT(OverlayPanel)
    int pressed = 0;
    void OnOverlay() override {
        // Rectangles inside an area count from its corner, and y runs down from the top of the
        // screen: the button at {0, 50} lands at x 300, y 250.
        ui::Overlay::BeginArea({300, 200, 200, 200});
        ui::Overlay::Label({0, 0, 200, 20}, "Tools");
        // Button answers true in the pass that handles a click on it, so the count goes up while
        // the panel is being drawn and needs no listener.
        if (ui::Overlay::Button({0, 50, 200, 100}, "Go")) ++pressed;
        ui::Overlay::EndArea();
    }
};
TOMO_REGISTER(OverlayPanel, Behaviour)

// Draws one label with its object's name.
class NameLabel : public Behaviour, public IOverlayDrawer {
    TOMO_COMPONENT(NameLabel)
    void OnOverlay() override { ui::Overlay::Label({0, 0, 10, 10}, gameObject()->name); }
};
TOMO_REGISTER(NameLabel, Behaviour)

namespace {

class WidgetTest : public UiTest {};

// x counts from the middle of the 800-wide screen, so -100 puts the 50-wide toggle at 275 to 325.
// Each toggle finds its group by the path Group, so the canvas has to hold a child of that name.
std::string ToggleJson(const std::string& name, float x, bool on) {
    return R"({"name": ")" + name + R"(", "transform": {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) +
           R"(, 0], "sizeDelta": [50, 50]}, "components": [{"type": "Image"},
            {"type": "Toggle", "isOn": )" + (on ? "true" : "false") + R"(, "group": {"ref": "Group", "component": "ToggleGroup"}}]})";
}

// Follows one group through clicks, calls from code and silent changes, keeping a record of every
// event. The record is cleared between steps, so each expectation covers just the step before it.
TEST_F(WidgetTest, TogglesInAGroupReportOnlyRealChanges) {
    SceneObject* root = Load(CanvasJson("C", 0, "[" + std::string(R"({"name": "Group", "transform": {"type": "RectTransform"}, "components": [{"type": "ToggleGroup"}]},)") +
                                               ToggleJson("A", -100, true) + "," + ToggleJson("B", 0, false) + "," +
                                               ToggleJson("C", 100, false) + "]"));
    // The canvas is called C as well, but FindChild looks below it, so this finds the toggle.
    Toggle* t[3] = {root->FindChild("A")->GetComponent<Toggle>(), root->FindChild("B")->GetComponent<Toggle>(),
                    root->FindChild("C")->GetComponent<Toggle>()};
    std::vector<std::string> changes;
    // The listeners are added after loading, so the initial state of A leaves nothing in the
    // record. The index is captured by value because the loop variable is gone by the time an
    // event fires.
    for (int i = 0; i < 3; ++i)
        t[i]->onValueChanged.AddListener([&, i](bool on) { changes.push_back(std::string(1, char('A' + i)) + (on ? "+" : "-")); });
    events->Click({400, 300});  // B
    // The toggle that goes off reports before the one that goes on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    changes.clear();
    events->Click({400, 300});  // B again: the group keeps one on
    // Setting a toggle to the state it already has is no change, so no listener runs.
    t[1]->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(t[1]->isOn());
    t[2]->SetIsOn(true);  // from code, as from a click
    EXPECT_EQ(changes, (std::vector<std::string>{"B-", "C+"}));
    changes.clear();
    // The silent setter mutes the events but not the group rule: C still goes off, and it does so
    // without reporting either.
    t[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(t[2]->isOn());
    auto* group = root->FindChild("Group")->GetComponent<ToggleGroup>();
    // Until now a click on the active toggle left it on. With switching off allowed, the same kind
    // of click may leave the group with nothing on.
    group->allowSwitchOff = true;
    events->Click({300, 300});  // A off
    EXPECT_EQ(changes, (std::vector<std::string>{"A-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Covers three bindings written in JSON beside a listener added at run time, then a button that is
// not interactable, then a copied tree.
TEST_F(WidgetTest, BindingsFromTemplatesCallRegisteredMethods) {
    // The third binding names a method that does not exist. Load fails the test on any logged
    // error, so this one has to stay silent while loading and be reported when the button is
    // pressed.
    SceneObject* root = Load(CanvasJson("C", 0, R"([
      {"name": "Go", "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
       "components": [{"type": "Image"}, {"type": "Button", "onClick": [
          {"target": {"ref": "Check"}, "component": "Toggle", "method": "SetIsOn", "arg": true},
          {"target": {"ref": "Gone"}, "component": "GameObject", "method": "SetActive", "arg": false},
          {"target": {"ref": "Check"}, "method": "NoSuchMethod"}]}]},
      {"name": "Check", "transform": {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [10, 10]},
       "components": [{"type": "Toggle"}]},
      {"name": "Gone", "transform": {"type": "RectTransform"}}])"));
    auto* button = root->FindChild("Go")->GetComponent<Button>();
    int runtime = 0;
    ListenerId id = button->onClick.AddListener([&] { ++runtime; });
    events->Click({400, 300});
    EXPECT_TRUE(root->FindChild("Check")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(root->FindChild("Gone")->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no method NoSuchMethod"));
    // The listener still ran once, so a binding that cannot be resolved does not stop the rest of
    // the event.
    EXPECT_EQ(runtime, 1);
    EXPECT_TRUE(button->onClick.RemoveListener(id));
    // Press runs the event without a pointer. The count stays at 1 because the listener was
    // removed by its id.
    button->Press();
    EXPECT_EQ(runtime, 1);
    button->SetInteractable(false);
    // The earlier clicks left Check on. It is put back to off so that a binding which ran in spite
    // of the disabled button would show.
    root->FindChild("Check")->GetComponent<Toggle>()->SetIsOn(false);
    events->Click({400, 300});
    EXPECT_FALSE(root->FindChild("Check")->GetComponent<Toggle>()->isOn());
    // A copy keeps its bindings, pointing at the copies.
    SceneObject* copy = Instantiate(root, nullptr, false);
    // The copy was taken while the button was not interactable and carries that state along, so it
    // is switched back on before the press.
    copy->FindChild("Go")->GetComponent<Button>()->SetInteractable(true);
    copy->FindChild("Go")->GetComponent<Button>()->Press();
    EXPECT_TRUE(copy->FindChild("Check")->GetComponent<Toggle>()->isOn());
    // The original's Check was off when the copy was made, and it has to stay off: a binding still
    // aimed at the old object would turn it on here.
    EXPECT_FALSE(root->FindChild("Check")->GetComponent<Toggle>()->isOn());
}

// Pointer position turns into a value by its share of the track. The 200-wide slider is centred on
// x 400, so it runs from 300 to 500, and the largest value is 10.
TEST_F(WidgetTest, SliderFollowsThePointerAlongItsTrack) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Slider", "transform": {"type": "RectTransform", "sizeDelta": [200, 20]},
        "components": [{"type": "Slider", "maxValue": 10, "fillRect": {"ref": "Slider/Fill"}}],
        "children": [{"name": "Background", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Image"}]},
                     {"name": "Fill", "transform": {"type": "RectTransform", "sizeDelta": [0, 0]}, "components": [{"type": "Image"}]}]}])"));
    auto* s = root->FindChild("Slider")->GetComponent<Slider>();
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    events->PointerDown({300 + 150, 300});  // three quarters along the 200-wide track from x=300
    // 450 lies 150 along the track: 150 / 200 * 10 = 7.5.
    EXPECT_NEAR(s->value(), 7.5f, 1e-4);
    events->PointerMove({300 + 50, 300});
    events->PointerUp({300 + 50, 300});
    EXPECT_NEAR(s->value(), 2.5f, 1e-4);
    // One event for the press and one for the move. The release at the same spot changes nothing
    // and so adds none.
    EXPECT_EQ(values.size(), 2u);
    // The fill is sized through its anchor: a value of 2.5 out of 10 puts the right anchor at 0.25
    // of the track.
    EXPECT_NEAR(s->fillRect->anchorMax().x, 0.25f, 1e-4);
    s->wholeNumbers = true;
    s->SetValue(7.6f);
    // 7.6 is rounded to the nearest whole number, and this change is the third event.
    EXPECT_EQ(s->value(), 8);
    // The silent setter brings the value to 3 without an event, which makes the next call a change
    // to the same value.
    s->SetValueWithoutNotify(3);
    s->SetValue(3);  // no change, no event
    EXPECT_EQ(values.size(), 3u);
}

// Content 1000 high in a view 200 high leaves 800 to scroll. The anchored y runs from 0 at the top
// to 800 at the bottom, while the normalized position runs the other way, from 1 to 0.
TEST_F(WidgetTest, ScrollRectDragsClampsAndSettlesBack) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Scroll", "transform": {"type": "RectTransform", "sizeDelta": [200, 200]},
        "components": [{"type": "Image"}, {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": {"ref": "Scroll/Content"}, "horizontal": false}],
        "children": [{"name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                       "pivot": [0.5, 1], "sizeDelta": [0, 1000]}}]}])"));
    auto* sr = root->FindChild("Scroll")->GetComponent<ScrollRect>();
    RectTransform* content = sr->content.get();
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4);  // at the top
    events->PointerDown({400, 300});
    events->PointerMove({400, 320});  // past the threshold: the drag starts here
    events->PointerMove({400, 420});
    // The travel counts from where the drag began, not from the press: 420 - 320 = 100.
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
    events->PointerUp({400, 420});
    sr->SetVerticalNormalizedPosition(0);
    // Position 0 is the bottom, so the content has moved up by all of the hidden height, 1000 -
    // 200 = 800.
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-4);
    // Pulled past the top, elastic content returns within a second.
    sr->SetVerticalNormalizedPosition(1);
    // From the top the pointer now goes down, against the end of the travel. The drag begins at
    // 280 and ends at 180, so the pointer pulls the content by 100.
    events->PointerDown({400, 300});
    events->PointerMove({400, 280});
    events->PointerMove({400, 180});
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -100);  // rubber band: less than the pointer moved
    events->PointerUp({400, 180});
    // The way back is animated, so it takes frames to run. The check allows half a pixel because
    // the content only has to come close to its resting place.
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
    // The wheel scrolls down.
    events->PointerMove({400, 300});
    // The pointer had been released at y 180, below the view, which spans 200 to 400. It has to be
    // over the view again for the wheel to reach it.
    events->Scroll({0, -30});
    EXPECT_NEAR(content->anchoredPosition().y, 30, 0.5);
}

// A row of cards (scrolling sideways) whose card holds a list (scrolling up and down): the wheel
// over the list moves the list, a sideways wheel over it moves the row.
TEST_F(WidgetTest, ASidewaysWheelOverAnUpAndDownListMovesTheRowAroundIt) {
    // The row covers x 100 to 700 and y 100 to 500. The list takes the left 300 of the cards, so
    // it starts out at x 100 to 400. Both views are clamped, which keeps rubber band movement out
    // of the exact numbers below.
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Row", "transform": {"type": "RectTransform", "sizeDelta": [600, 400]},
        "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Row/Cards"}, "vertical": false,
                        "movementType": "Clamped"}],
        "children": [{"name": "Cards", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                       "pivot": [0, 0.5], "sizeDelta": [2000, 0]},
          "children": [{"name": "List", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                          "pivot": [0, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [300, 0]},
            "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Row/Cards/List/Items"}, "horizontal": false,
                            "movementType": "Clamped"}],
            "children": [{"name": "Items", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                           "pivot": [0.5, 1], "sizeDelta": [0, 1000]}}]}]}]}])"));
    RectTransform* cards = root->FindChild("Row")->GetComponent<ScrollRect>()->content.get();
    RectTransform* items = root->FindChild("Row/Cards/List")->GetComponent<ScrollRect>()->content.get();
    events->PointerMove({200, 300});  // over the list
    events->Scroll({0, -3});  // three notches down
    // One unit of the wheel moves the content by one unit, and turning down gives a positive y.
    EXPECT_NEAR(items->anchoredPosition().y, 3, 1e-3);
    EXPECT_NEAR(cards->anchoredPosition().x, 0, 1e-3);
    // The list does not scroll sideways, so the wheel passes to the row around it. A positive x
    // shows more on the right, which moves the cards left.
    events->Scroll({4, 0});  // tilted to the right
    EXPECT_NEAR(cards->anchoredPosition().x, -4, 1e-3);
    EXPECT_NEAR(items->anchoredPosition().y, 3, 1e-3);
    events->Scroll({-1, 0});
    EXPECT_NEAR(cards->anchoredPosition().x, -3, 1e-3);
    // The list has moved to x 97 to 397 with the cards, so 550 is over the row alone.
    events->PointerMove({550, 300});  // beside the list: the row takes a turn down as going on
    events->Scroll({0, -2});
    // The row does not scroll up and down, so the turn of -2 is added to its own travel: -3 - 2 =
    // -5.
    EXPECT_NEAR(cards->anchoredPosition().x, -5, 1e-3);
}

// The same row and list, the row scrolled half way: a list that cannot go further the way the
// wheel turns (at its end, or all in view) hands the wheel to the row, which takes a turn down
// as going on to the right.
TEST_F(WidgetTest, AWheelPastTheEndOfAListMovesTheRowAroundIt) {
    // Negative notches turn the wheel down. The expected moves are signed changes in position: a
    // list going on shows as a positive y, a row going on as a negative x. In each case exactly
    // one of the two views moves, by as much as the wheel turned.
    struct Case {
        const char* what;
        float itemsHeight, listAt, notches;  // listAt: 1 at the top, 0 at the bottom
        float listMoved, rowMoved;
    } cases[] = {
        {"down, list at its top", 1000, 1, -3, 3, 0},
        {"down, list at its bottom", 1000, 0, -3, 0, -3},
        {"down, list all in view", 100, 1, -3, 0, -3},
        {"up, list at its top", 1000, 1, 2, 0, 2},
        {"up, list at its bottom", 1000, 0, 2, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list lies 500 along cards that are shifted by -500, so it starts at the row's left
        // edge, x 100 to 400. The cards can travel from -1400 to 0 (2000 wide in a view of 600),
        // so the row has room both ways and a missing move cannot be put down to its own end.
        SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Row", "transform": {"type": "RectTransform", "sizeDelta": [600, 400]},
            "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Row/Cards"}, "vertical": false,
                            "movementType": "Clamped"}],
            "children": [{"name": "Cards", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                           "pivot": [0, 0.5], "anchoredPosition": [-500, 0], "sizeDelta": [2000, 0]},
              "children": [{"name": "List", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                              "pivot": [0, 0.5], "anchoredPosition": [500, 0], "sizeDelta": [300, 0]},
                "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Row/Cards/List/Items"}, "horizontal": false,
                                "movementType": "Clamped"}],
                "children": [{"name": "Items", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                               "pivot": [0.5, 1], "sizeDelta": [0, )" + std::to_string(c.itemsHeight) + R"(]}}]}]}]}])"));
        auto* list = root->FindChild("Row/Cards/List")->GetComponent<ScrollRect>();
        RectTransform* cards = root->FindChild("Row")->GetComponent<ScrollRect>()->content.get();
        // The list is 400 high. Items of 100 fit into it and have no scroll position to set, so
        // that case keeps the place it was loaded with.
        if (c.itemsHeight > 400) list->SetVerticalNormalizedPosition(c.listAt);
        // The cases start from different places, the items at y 0 or 600 and the cards at -500, so
        // the checks compare changes and not positions.
        Vector2 listAt = list->content->anchoredPosition(), rowAt = cards->anchoredPosition();
        events->PointerMove({250, 300});  // over the list
        events->Scroll({0, c.notches});
        EXPECT_NEAR(list->content->anchoredPosition().y - listAt.y, c.listMoved, 1e-3);
        EXPECT_NEAR(cards->anchoredPosition().x - rowAt.x, c.rowMoved, 1e-3);
        // The canvas goes at once and not at the end of a frame. Otherwise the next case would
        // load its own canvas over this one, and both would lie under the pointer.
        DestroyImmediate(root);
    }
}

// A drag that starts on a button goes to the scroll view that moves its way, the button's own
// list (up and down) or the row around it (sideways); past the drag threshold the button's click
// is cancelled, short of it the press is a click.
TEST_F(WidgetTest, ADragStartedOnAButtonMovesTheViewThatScrollsItsWay) {
    // The pointer goes to its goal in ten equal steps, and the drag begins at the first step that
    // reaches the threshold of 10 pixels. A move of 100 gets there on step one and leaves 90. A
    // move of 60 makes steps of 6, passes it at 12 and leaves 48. A move of 4 never gets there and
    // stays a click.
    struct Case {
        const char* from;
        Vector2 move;
        float rowMoved, listMoved;
        int clicks;
    } cases[] = {
        {"Row/Cards/Btn", {-100, 0}, -90, 0, 0},  // the content follows from the threshold, 10 pixels on
        {"Row/Cards/List/Items/ListBtn", {-100, 0}, -90, 0, 0},
        {"Row/Cards/List/Items/ListBtn", {0, 60}, 0, 48, 0},  // the drag starts at 12 pixels
        {"Row/Cards/List/Items/ListBtn", {4, 0}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " moved " + std::to_string(c.move.x) + " " + std::to_string(c.move.y));
        // Btn lies on the cards beside the list, with its centre at x 550, y 300, so just the row
        // is around it. ListBtn lies at the top of the items, with its centre at x 250, y 450,
        // inside both views.
        SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Row", "transform": {"type": "RectTransform", "sizeDelta": [600, 400]},
            "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Row/Cards"}, "vertical": false,
                            "movementType": "Clamped"}],
            "children": [{"name": "Cards", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                           "pivot": [0, 0.5], "sizeDelta": [2000, 0]},
              "children": [
                {"name": "List", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                   "pivot": [0, 0.5], "sizeDelta": [300, 0]},
                 "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Row/Cards/List/Items"}, "horizontal": false,
                                 "movementType": "Clamped"}],
                 "children": [{"name": "Items", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                "pivot": [0.5, 1], "sizeDelta": [0, 1000]},
                   "children": [{"name": "ListBtn", "transform": {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                  "pivot": [0.5, 1], "sizeDelta": [200, 100]},
                                 "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
                {"name": "Btn", "transform": {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                   "pivot": [0, 0.5], "anchoredPosition": [400, 0], "sizeDelta": [100, 100]},
                 "components": [{"type": "Image"}, {"type": "Button"}]}]}]}])"));
        RectTransform* cards = root->FindChild("Row")->GetComponent<ScrollRect>()->content.get();
        RectTransform* items = root->FindChild("Row/Cards/List")->GetComponent<ScrollRect>()->content.get();
        // The listener holds a reference to this counter. Each case has its own, and the tree with
        // the listener is destroyed before the counter goes out of scope.
        int clicks = 0;
        root->FindChild(c.from)->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        // The start is taken once, before the press. The button moves along with the content, so
        // reading its centre again during the drag would add the content's travel to the
        // pointer's.
        Vector2 start = WorldRect(root, c.from).center(), rowAt = cards->anchoredPosition(), listAt = items->anchoredPosition();
        events->PointerDown(start);
        // In the upward case the pointer ends at 450 + 60 = 510, above the top of both views at
        // 500. The expected 48 includes that last step, so a drag has to go on outside the view it
        // began in.
        for (int step = 1; step <= 10; ++step) events->PointerMove(start + c.move * (static_cast<float>(step) / 10));
        events->PointerUp(start + c.move);
        EXPECT_NEAR(cards->anchoredPosition().x - rowAt.x, c.rowMoved, 0.5);
        EXPECT_NEAR(items->anchoredPosition().y - listAt.y, c.listMoved, 0.5);
        EXPECT_EQ(clicks, c.clicks);
        DestroyImmediate(root);
        // Leaves the pointer outside the screen, so the next case's canvas is not loaded beneath
        // it.
        events->PointerMove({-1, -1});
    }
}

// The view is 200 high. The items go from 150 to 800 and back to 120, so the bar has to change
// both ways and not just start out right.
TEST_F(WidgetTest, AnAutoHideBarShowsOnlyWhileThereIsMoreToSee) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "List", "transform": {"type": "RectTransform", "sizeDelta": [300, 200]},
        "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "List/Items"}, "horizontal": false,
                        "movementType": "Clamped", "verticalScrollbar": {"ref": "List/Bar", "component": "Scrollbar"},
                        "verticalScrollbarVisibility": "AutoHide"}],
        "children": [{"name": "Items", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                       "pivot": [0.5, 1], "sizeDelta": [0, 150]}},
                     {"name": "Bar", "transform": {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1],
                       "pivot": [1, 0.5], "sizeDelta": [8, 0]},
                      "components": [{"type": "Image"}, {"type": "Scrollbar", "direction": "BottomToTop"}]}]}])"));
    SceneObject* bar = root->FindChild("List/Bar");
    auto* items = static_cast<RectTransform*>(root->FindChild("List/Items")->transform());
    // The bar follows the sizes during a frame, so each change of size needs one before the check.
    Frames(1);
    EXPECT_FALSE(bar->activeSelf());  // everything is in view
    items->SetSizeDelta({0, 800});
    Frames(1);
    EXPECT_TRUE(bar->activeSelf());
    // The handle shows the share of the content in view: 200 / 800 = 0.25.
    EXPECT_NEAR(bar->GetComponent<Scrollbar>()->size(), 0.25f, 1e-3);
    items->SetSizeDelta({0, 120});
    Frames(1);
    EXPECT_FALSE(bar->activeSelf());
}

// The content is 120 wide in a view of 200, so the travel is empty. The 80 left over must not turn
// into room to move in.
TEST_F(WidgetTest, ScrollRectKeepsContentNarrowerThanItsViewStill) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Scroll", "transform": {"type": "RectTransform", "sizeDelta": [200, 200]},
        "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Scroll/Content"}, "vertical": false,
                        "movementType": "Clamped"}],
        "children": [{"name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                       "pivot": [0, 0.5], "sizeDelta": [120, 0]}}]}])"));
    RectTransform* content = root->FindChild("Scroll")->GetComponent<ScrollRect>()->content.get();
    events->PointerDown({400, 300});
    events->PointerMove({420, 300});
    // The first move, to 420, starts the drag. From there the pointer swings to both sides of the
    // press at 400, and the check runs at every stop, since content that slipped and came back
    // would pass a single check at the end.
    for (float x : {440.0f, 380.0f, 450.0f, 360.0f}) {
        events->PointerMove({x, 300});
        EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3) << "pointer at " << x;
    }
    events->PointerUp({360, 300});
    // A few frames after the release show that no leftover speed from the drag moves the content.
    Frames(5);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
}

// Content shorter than its view, clamped, under a scaled canvas, comes to rest: the rounding of its
// bounds read through the world does not nudge it every frame (each nudge lays its canvas out again).
TEST_F(WidgetTest, ClampedContentShorterThanItsViewComesToRest) {
    // The height of the content comes from the layout: the fitter takes the row's preferred 120.7,
    // far below the view's 457.9. The odd fractions, and a reference width of 1920 on a screen 800
    // wide, are there so that positions do not come out as round numbers and rounding has a chance
    // to show.
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Scroll", "transform": {"type": "RectTransform",
        "anchoredPosition": [-211.1, 147.77], "sizeDelta": [310.3, 457.9]},
        "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Scroll/Content"}, "horizontal": false,
                        "movementType": "Clamped"}],
        "children": [{"name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                       "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                     "components": [{"type": "VerticalLayoutGroup", "childControlHeight": true, "childForceExpandHeight": false},
                                    {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                     "children": [{"name": "Row", "transform": {"type": "RectTransform"},
                                   "components": [{"type": "LayoutElement", "preferredHeight": 120.7}]}]}]}])",
        R"(, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 600]})"));
    RectTransform* content = root->FindChild("Scroll")->GetComponent<ScrollRect>()->content.get();
    // The layout gets 30 frames to settle before the resting place is read.
    Frames(30);
    const Vector2 rest = content->anchoredPosition();
    EXPECT_NEAR(rest.y, 0, 1e-3);
    int moved = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // The comparison is exact on purpose. A nudge in the last digit would pass a tolerance and
        // still cause a new layout, so each frame that changes y at all counts as one.
        moved += content->anchoredPosition().y != rest.y;
    }
    EXPECT_EQ(moved, 0);
}

// Typed text goes to the focused field, which filters it by content type and length before it
// reaches the Text component.
TEST_F(WidgetTest, InputFieldTakesTypedTextWhileFocused) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Field", "transform": {"type": "RectTransform", "sizeDelta": [200, 30]},
        "components": [{"type": "Image"}, {"type": "InputField", "characterLimit": 4, "contentType": "IntegerNumber",
                        "textComponent": {"ref": "Field/Text", "component": "Text"}}],
        "children": [{"name": "Text", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "raycastTarget": false}]}]}])"));
    auto* field = root->FindChild("Field")->GetComponent<InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](std::string s) { ended = s; });
    ui::TextInput::Type("12");
    EXPECT_EQ(field->text(), "");  // not focused yet
    events->Click({400, 300});
    ui::TextInput::Type("-1a2345");
    // The minus is accepted at the start and counts towards the limit of 4. The letter is dropped
    // without using up a place, then 1, 2 and 3 fill the field, and 4 and 5 are turned away.
    EXPECT_EQ(field->text(), "-123");
    ui::TextInput::Key(ui::TextKey::Backspace);
    // The shown text is already right with no frame in between, so the field passes an edit on at
    // once.
    EXPECT_EQ(root->FindChild("Field/Text")->GetComponent<Text>()->text, "-12");
    // In a field of one line Return ends the edit: the listener gets the final text and the focus
    // is given up.
    ui::TextInput::Key(ui::TextKey::Return);
    EXPECT_EQ(ended, "-12");
    EXPECT_FALSE(field->isFocused());
}

// The text fills a field 300 wide centred on x 400, so its left edge is at 250, where the caret
// has to stand both in an empty field and after Home.
TEST_F(WidgetTest, AFocusedFieldShowsACaretWhereTheNextCharacterGoes) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Field", "transform": {"type": "RectTransform", "sizeDelta": [300, 40]},
        "components": [{"type": "Image"}, {"type": "InputField", "textComponent": {"ref": "Field/Text", "component": "Text"}}],
        "children": [{"name": "Text", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Text", "raycastTarget": false, "fontSize": 20, "color": "#202020FF"}]}]}])"));
    auto* field = root->FindChild("Field")->GetComponent<InputField>();
    events->Click({400, 300});
    Frames(1);
    Image* caret = field->caret();
    ASSERT_NE(caret, nullptr);
    // The rectangle is read anew on each call, because the caret moves between the checks.
    auto caretRect = [&] { return WorldRect(root, "Field/Text/Caret"); };
    EXPECT_TRUE(caret->isActiveAndEnabled());
    EXPECT_NEAR(caretRect().xMin(), 250, 1);  // the field's left edge, empty
    // An empty text has no line to measure, yet the caret still needs about the height of a line
    // at font size 20.
    EXPECT_GT(caretRect().height, 18);
    ui::TextInput::Type("Olá");
    Frames(1);
    float afterWord = caretRect().xMin();
    EXPECT_GT(afterWord, 270);
    ui::TextInput::Type(" ");
    Frames(1);
    // A space draws nothing, so the caret has to follow the advance of the characters and not the
    // edge of what is visible.
    EXPECT_GT(caretRect().xMin(), afterWord + 2);  // a space moves it too
    ui::TextInput::Key(ui::TextKey::Home);
    Frames(1);
    EXPECT_NEAR(caretRect().xMin(), 250, 1);
    // The caret takes its colour from the text, set to a dark grey in the template so that a
    // default colour would not match.
    EXPECT_EQ(caret->color.r, field->textComponent->color.r);
    ui::TextInput::Key(ui::TextKey::Return);
    // Return has ended the edit, and the caret is hidden with the focus after the next frame.
    Frames(1);
    EXPECT_FALSE(caret->isActiveAndEnabled());
}

// The selection shows as one rectangle a line behind the selected characters, in the drawing
// order just before the text; it goes when the selection or the focus does.
TEST_F(WidgetTest, ASelectionIsMarkedBehindTheSelectedCharactersOfEachLine) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Field", "transform": {"type": "RectTransform", "sizeDelta": [300, 80]},
        "components": [{"type": "Image"}, {"type": "InputField", "lineType": "MultiLineNewline",
                        "textComponent": {"ref": "Field/Text", "component": "Text"}}],
        "children": [{"name": "Text", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Text", "raycastTarget": false, "fontSize": 20}]}]}])"));
    auto* field = root->FindChild("Field")->GetComponent<InputField>();
    events->Click({400, 300});
    ui::TextInput::Type("Olá\nmundo");
    Frames(1);
    // The caret now stands after the last character. Its x is kept as the right edge that the
    // marks on the second line have to reach.
    float end = WorldRect(root, "Field/Text/Caret").xMin();
    // The marks are read anew on each call, since their number changes with the selection. The
    // empty path makes WorldRect measure the mark's own object.
    auto marks = [&] {
        std::vector<Rect> out;
        for (Image* m : field->selectionMarks()) out.push_back(WorldRect(m->gameObject(), ""));
        return out;
    };
    EXPECT_TRUE(marks().empty());

    ui::TextInput::Key(ui::TextKey::SelectAll);
    Frames(1);
    // The line break splits the selection into two lines, each with its own mark.
    ASSERT_EQ(marks().size(), 2u);
    EXPECT_EQ(field->selectedText(), "Olá\nmundo");
    EXPECT_NEAR(marks()[0].xMin(), 250, 1);  // from the text's left edge
    EXPECT_GT(marks()[0].width, 20);
    // World y grows upwards, so the top of the second mark may not lie above the bottom of the
    // first. Half a pixel is allowed for lines that touch.
    EXPECT_LE(marks()[1].yMax(), marks()[0].yMin() + 0.5f);  // the second line below the first
    EXPECT_NEAR(marks()[1].xMax(), end, 1);
    SceneObject* holder = field->selectionMarks()[0]->gameObject()->parent();
    // The marks share a holder that is the sibling right before the text. Siblings draw in order,
    // so the marks come out behind the characters; a place after the text would cover them.
    EXPECT_EQ(holder->GetSiblingIndex() + 1, root->FindChild("Field/Text")->GetSiblingIndex());

    ui::TextInput::Key(ui::TextKey::Right);  // the selection ends at its right side
    Frames(1);
    EXPECT_TRUE(marks().empty());
    // Right with a selection drops it and stays at its right end. The position counts characters
    // and not bytes: three in the first line, the break and five more make 9, although the
    // accented letter takes two bytes in UTF-8.
    EXPECT_EQ(field->caretPosition(), 9);
    // The second argument extends the selection in place of moving the caret alone. Two steps left
    // from the end select the last two characters.
    ui::TextInput::Key(ui::TextKey::Left, true);
    ui::TextInput::Key(ui::TextKey::Left, true);
    Frames(1);
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(field->selectedText(), "do");
    EXPECT_NEAR(marks()[0].xMax(), end, 1);
    // The caret goes with the moving end, so after a selection to the left it stands at the left
    // edge of the mark.
    EXPECT_NEAR(marks()[0].xMin(), WorldRect(root, "Field/Text/Caret").xMin(), 1);
    ui::TextInput::Key(ui::TextKey::Escape);
    // Checked without a frame in between: the marks go as soon as the focus is given up.
    EXPECT_TRUE(marks().empty());
}

// Headless, the clipboard is the engine's own: a copy in one field pastes into another, a field of
// one line takes pasted line breaks as spaces, and a password is neither copied nor cut.
TEST_F(WidgetTest, TheClipboardCarriesTextBetweenFields) {
    // The text in fields follows the type entry directly, so when there is any it has to begin
    // with a comma. y counts up from the middle of the screen: offsets of 100, 0 and -100 put the
    // fields at 400, 300 and 200, where the clicks below go.
    auto field = [](const char* name, float y, const char* fields) {
        return std::string(R"({"name": ")") + name + R"(", "transform": {"type": "RectTransform", "anchoredPosition": [0, )" +
               std::to_string(y) + R"(], "sizeDelta": [300, 40]}, "components": [{"type": "Image"}, {"type": "InputField")" + fields +
               "}]}";
    };
    SceneObject* root = Load(CanvasJson("C", 0, "[" + field("Notes", 100, R"(, "lineType": "MultiLineNewline")") + ", " +
                                                    field("Name", 0, "") + ", " +
                                                    field("Secret", -100, R"(, "contentType": "Password")") + "]"));
    auto* notes = root->FindChild("Notes")->GetComponent<InputField>();
    auto* name = root->FindChild("Name")->GetComponent<InputField>();
    auto* secret = root->FindChild("Secret")->GetComponent<InputField>();
    notes->SetTextWithoutNotify("um\r\ndois");
    name->SetTextWithoutNotify("x");
    secret->SetTextWithoutNotify("segredo");

    events->Click({400, 400});
    ui::TextInput::Key(ui::TextKey::SelectAll);
    ui::TextInput::Key(ui::TextKey::Copy);
    // The copy is taken as it stands, with both characters of the line break.
    EXPECT_EQ(Clipboard::Text(), "um\r\ndois");
    events->Click({400, 300});
    ui::TextInput::Key(ui::TextKey::Paste);
    // The text went in at the end, after the x, and the pair of characters for the line break
    // became one space, not two.
    EXPECT_EQ(name->text(), "xum dois");
    events->Click({400, 200});
    ui::TextInput::Key(ui::TextKey::SelectAll);
    ui::TextInput::Key(ui::TextKey::Copy);
    // Cut is tried as well as copy, because it could fail in two ways: by filling the clipboard or
    // by deleting the password. The clipboard has to hold the first copy still, which the last
    // paste depends on.
    ui::TextInput::Key(ui::TextKey::Cut);
    EXPECT_EQ(Clipboard::Text(), "um\r\ndois");
    EXPECT_EQ(secret->text(), "segredo");
    events->Click({400, 400});
    ui::TextInput::Key(ui::TextKey::SelectAll);
    ui::TextInput::Key(ui::TextKey::Paste);  // in place of the selection, the line break kept
    // Even where line breaks are allowed, a pasted pair of return and newline is stored as a
    // single newline.
    EXPECT_EQ(notes->text(), "um\ndois");
}

// The button fills the whole screen, so each click would reach it if the overlay did not take its
// own clicks first.
TEST_F(WidgetTest, OverlayButtonsTakeClicksBeforeTheInterface) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Go", "transform": {"type": "RectTransform", "sizeDelta": [800, 600]},
        "components": [{"type": "Image"}, {"type": "Button"}]}])"));
    int uiClicks = 0;
    root->FindChild("Go")->GetComponent<Button>()->onClick.AddListener([&] { ++uiClicks; });
    auto* panel = SceneObject::Create("Tools")->AddComponent<OverlayPanel>();
    events->Click({400, 300});  // overlay (300..500, 250..350 from the top) covers the middle
    // Read straight after the click, with no frame between: the click itself has to run the
    // drawers for the button to answer.
    EXPECT_EQ(panel->pressed, 1);
    EXPECT_EQ(uiClicks, 0);
    // Outside the overlay's area the click passes through to the button underneath.
    events->Click({50, 50});
    EXPECT_EQ(uiClicks, 1);
    // A frame draws the overlay afresh, so the commands read next come from plain drawing and not
    // from the handling of a click.
    Frames(1);
    const auto& cmds = ui::Overlay::commands();
    ASSERT_EQ(cmds.size(), 3u);  // the area's background, the label, the button
    EXPECT_EQ(cmds[0].kind, ui::OverlayCommand::Kind::Area);
    EXPECT_EQ(cmds[1].text, "Tools");
    // The command holds screen coordinates: the area's corner (300, 200) plus the button's (0,
    // 50).
    EXPECT_EQ(cmds[2].rect, (Rect{300, 250, 200, 100}));
}

// Drawers draw in scene order (parents before children, siblings in order, the kept objects
// last), whatever order they were made in; inactive, disabled and destroyed ones do not draw.
TEST_F(WidgetTest, OverlayDrawersDrawInSceneOrder) {
    // Each drawer puts out one label with its object's name, so the texts of the commands give the
    // drawing order directly.
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& c : ui::Overlay::commands()) out.push_back(c.text);
        return out;
    };
    SceneObject* second = SceneObject::Create("Second");
    SceneObject* kept = SceneObject::Create("Kept");
    DontDestroyOnLoad(kept);
    // The labels are added in the order Kept, Child, Second, First, which differs from the scene
    // order, so drawing in order of creation would fail the check.
    kept->AddComponent<NameLabel>();
    SceneObject* child = SceneObject::Create("Child", second);
    child->AddComponent<NameLabel>();
    second->AddComponent<NameLabel>();
    SceneObject* first = SceneObject::Create("First");
    first->AddComponent<NameLabel>();
    // Objects without a parent have an order too. First was made after Second and is moved ahead
    // of it here.
    first->transform()->SetSiblingIndex(0);
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->AddComponent<NameLabel>();
    hidden->SetActive(false);
    // Here the object stays active and only its component is disabled, the other way for a drawer
    // to drop out.
    SceneObject::Create("Off")->AddComponent<NameLabel>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second", "Child", "Kept"}));
    // Child goes with its parent, so two names disappear. Destroy does not act at once, as
    // DestroyImmediate does, so the frames let the removal happen and a drawing follow it.
    Destroy(second);
    Frames(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Kept"}));
}

}  // namespace
}  // namespace eng::test
