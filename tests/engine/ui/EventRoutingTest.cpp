// Which object gets pointer events: overlapping canvases, blocked groups, non-target graphics,
// parents that handle what their children do not, drags with and without the threshold.
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {

// Records the pointer events it receives.
class EventLog : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                 public IPointerEnterHandler, public IPointerExitHandler, public IInitializePotentialDragHandler {
    TOMO_COMPONENT(EventLog)
    std::vector<std::string> seen;
    // Set this before the press, since it is read while the press is being handled.
    bool noThreshold = false;
    // Holds the count from the latest click; it stays 0 until one arrives.
    int lastClickCount = 0;
    void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
    void OnPointerClick(PointerEventData& d) override {
        seen.push_back("click");
        lastClickCount = d.clickCount;
    }
    // Clears the flag on the event data itself, so the drag that follows can begin on the first
    // move. It adds nothing to seen, so the expected sequences below do not list it.
    void OnInitializePotentialDrag(PointerEventData& d) override {
        if (noThreshold) d.useDragThreshold = false;
    }
    void OnBeginDrag(PointerEventData&) override { seen.push_back("begin"); }
    void OnDrag(PointerEventData&) override { seen.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { seen.push_back("end"); }
    void OnPointerEnter(PointerEventData&) override { seen.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { seen.push_back("exit"); }
};
// Layer names this type in its JSON, so it has to be registered to be created from there.
TOMO_REGISTER(EventLog, Behaviour)

namespace {

class EventRoutingTest : public UiTest {
protected:
    // A full-screen image with an event log, in its own canvas.
    std::string Layer(const std::string& name, int order, const std::string& imageFields = "",
                      const std::string& extra = "") {
        // Both extra strings are spliced into the JSON as they are and must start with a comma:
        // imageFields continues the Image object, extra adds components after the EventLog.
        // Anchors from 0 to 1 with a zero sizeDelta make the panel fill the canvas.
        return CanvasJson(name, order, R"([{"name": "Panel", "transform": {"type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [
            {"type": "Image")" + imageFields + R"(}, {"type": "EventLog"})" + extra + "]}]");
    }
    // Takes the canvas object returned by Load(Layer(...)), because the log sits on its child
    // "Panel".
    EventLog* LogOf(SceneObject* canvas) { return canvas->FindChild("Panel")->GetComponent<EventLog>(); }
    // The list comes front to back, so its first entry is the object on top; null means nothing
    // was hit.
    SceneObject* HitAt(Vector2 p) {
        auto hits = events->RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
};

TEST_F(EventRoutingTest, SortingOrderDecidesWhichCanvasIsOnTop) {
    SceneObject* low = Load(Layer("Low", 0));
    SceneObject* high = Load(Layer("High", 5));
    events->Click({100, 100});
    EXPECT_EQ(LogOf(high)->seen, (std::vector<std::string>{"enter", "down", "up", "click"}));
    EXPECT_TRUE(LogOf(low)->seen.empty());
    // The ray reports both panels, though only the front one was sent the events.
    EXPECT_EQ(events->RaycastAll({100, 100}).size(), 2u);
    // The order is written straight into the field and no frame runs before the next ray, so the
    // raycast has to read the current value.
    high->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitAt({100, 100}), low->FindChild("Panel"));
}

TEST_F(EventRoutingTest, BlockedGroupsAndNonTargetsLetRaysThrough) {
    SceneObject* low = Load(Layer("Low", 0));
    // Both panels cover the screen, so the lower one shows up as the hit just when the upper one
    // lets the ray through. Each step below changes one reason for that at the same point.
    SceneObject* high = Load(Layer("High", 5, "", R"(, {"type": "CanvasGroup", "blocksRaycasts": false})"));
    EXPECT_EQ(HitAt({10, 10}), low->FindChild("Panel"));
    high->FindChild("Panel")->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(HitAt({10, 10}), high->FindChild("Panel"));
    high->FindChild("Panel")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt({10, 10}), low->FindChild("Panel"));
    // Made a target again first, so that being inactive is the one thing left that can let the ray
    // through.
    high->FindChild("Panel")->GetComponent<Image>()->raycastTarget = true;
    high->FindChild("Panel")->SetActive(false);
    EXPECT_EQ(HitAt({10, 10}), low->FindChild("Panel"));
    // The upper panel is still inactive here, so switching off the lower canvas's raycaster leaves
    // nothing to hit.
    low->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitAt({10, 10}), nullptr);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventRoutingTest, ParentsHandleWhatTheHitChildDoesNot) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Button", "transform": {"type": "RectTransform", "sizeDelta": [200, 100]},
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Label", "transform": {"type": "RectTransform", "sizeDelta": [50, 20]}, "components": [{"type": "Text"}]}]}])"));
    int clicks = 0;
    root->FindChild("Button")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // On the 800 x 600 screen the button spans (300, 250) to (500, 350) and the label (375, 290)
    // to (425, 310). The label is in front and takes the ray, so the click below has to climb to
    // its parent to be counted.
    EXPECT_EQ(HitAt({400, 300}), root->FindChild("Button/Label"));
    events->Click({400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    events->Click({10, 10});  // outside
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // A press that ends elsewhere is no click.
    events->PointerDown({400, 300});
    events->PointerUp({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, DragsStartPastTheThresholdUnlessItIsOff) {
    // Distances are measured from the press. With a move of 20 the first step already passes 10,
    // giving "begin" and "drag", and the second step gives the other "drag". A press that became a
    // drag ends with "up" and "end" and no "click".
    struct Case {
        bool noThreshold;
        float move;
        std::vector<std::string> expected;
    } cases[] = {
        {false, 4, {"enter", "down", "up", "click"}},  // 8 pixels in all: under the threshold of 10
        {false, 20, {"enter", "down", "begin", "drag", "drag", "up", "end"}},
        {true, 4, {"enter", "down", "begin", "drag", "drag", "up", "end"}},
    };
    for (const auto& c : cases) {
        SceneObject* root = Load(Layer("L", 0));
        EventLog* l = LogOf(root);
        // Must come before PointerDown, because OnInitializePotentialDrag copies it into the event
        // data ahead of the first move.
        l->noThreshold = c.noThreshold;
        events->PointerDown({100, 100});
        events->PointerMove({100 + c.move, 100});
        events->PointerMove({100 + c.move * 2, 100});
        events->PointerUp({100 + c.move * 2, 100});
        EXPECT_EQ(l->seen, c.expected) << "move " << c.move << " noThreshold " << c.noThreshold;
        // The layer goes at once so that it cannot cover the next case's, and the pointer then
        // leaves the screen so that the next press starts with a fresh "enter". The log pointer is
        // dead from here on.
        DestroyImmediate(root);
        events->PointerMove({-1, -1});
    }
}

TEST_F(EventRoutingTest, QuickSecondClickCountsTwo) {
    SceneObject* root = Load(Layer("L", 0));
    events->Click({50, 50});
    Frames(3);  // 0.05 s
    events->Click({50, 50});
    EXPECT_EQ(LogOf(root)->lastClickCount, 2);
    // At the same step 30 frames are 0.5 s, too long for the clicks to be joined, so the count
    // starts again at 1.
    Frames(30);
    events->Click({50, 50});
    EXPECT_EQ(LogOf(root)->lastClickCount, 1);
}

TEST_F(EventRoutingTest, MasksClipRays) {
    // The mask shows (350, 250) to (450, 350), the middle of the screen. View has no graphic of
    // its own, so a hit inside it can only be Big.
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "View", "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
        "components": [{"type": "RectMask2D"}],
        "children": [{"name": "Big", "transform": {"type": "RectTransform", "sizeDelta": [600, 600]}, "components": [{"type": "Image"}]}]}])"));
    EXPECT_EQ(HitAt({400, 300}), root->FindChild("View/Big"));
    EXPECT_EQ(HitAt({100, 100}), nullptr);  // inside Big but outside the mask
}

TEST_F(EventRoutingTest, EventTriggerListenersAddedAtRunTime) {
    SceneObject* root = Load(Layer("L", 0, "", R"(, {"type": "EventTrigger"})"));
    auto* trigger = root->FindChild("Panel")->GetComponent<EventTrigger>();
    std::vector<std::string> got;
    trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData*) { got.push_back("down"); });
    // Listeners get the base type; the cast holds because a click carries PointerEventData. Both
    // lambdas keep a reference to got, which therefore has to outlive the click below.
    trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData* d) {
        got.push_back("click " + std::to_string(static_cast<PointerEventData*>(d)->clickCount));
    });
    events->Click({5, 5});
    EXPECT_EQ(got, (std::vector<std::string>{"down", "click 1"}));
}

}  // namespace
}  // namespace eng::test
