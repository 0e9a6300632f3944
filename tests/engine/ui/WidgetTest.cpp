// Widgets driven by pointer events and from code, and event bindings loaded from templates.
#include "engine/core/types/TypeBuilder.h"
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
        ui::Overlay::BeginArea({300, 200, 200, 200});
        ui::Overlay::Label({0, 0, 200, 20}, "Tools");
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

std::string ToggleJson(const std::string& name, float x, bool on) {
    return R"({"name": ")" + name + R"(", "transform": {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) +
           R"(, 0], "sizeDelta": [50, 50]}, "components": [{"type": "Image"},
            {"type": "Toggle", "isOn": )" + (on ? "true" : "false") + R"(, "group": {"ref": "Group", "component": "ToggleGroup"}}]})";
}

TEST_F(WidgetTest, TogglesInAGroupReportOnlyRealChanges) {
    SceneObject* root = Load(CanvasJson("C", 0, "[" + std::string(R"({"name": "Group", "transform": {"type": "RectTransform"}, "components": [{"type": "ToggleGroup"}]},)") +
                                               ToggleJson("A", -100, true) + "," + ToggleJson("B", 0, false) + "," +
                                               ToggleJson("C", 100, false) + "]"));
    Toggle* t[3] = {root->FindChild("A")->GetComponent<Toggle>(), root->FindChild("B")->GetComponent<Toggle>(),
                    root->FindChild("C")->GetComponent<Toggle>()};
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i)
        t[i]->onValueChanged.AddListener([&, i](bool on) { changes.push_back(std::string(1, char('A' + i)) + (on ? "+" : "-")); });
    events->Click({400, 300});  // B
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    changes.clear();
    events->Click({400, 300});  // B again: the group keeps one on
    t[1]->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(t[1]->isOn());
    t[2]->SetIsOn(true);  // from code, as from a click
    EXPECT_EQ(changes, (std::vector<std::string>{"B-", "C+"}));
    changes.clear();
    t[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(t[2]->isOn());
    auto* group = root->FindChild("Group")->GetComponent<ToggleGroup>();
    group->allowSwitchOff = true;
    events->Click({300, 300});  // A off
    EXPECT_EQ(changes, (std::vector<std::string>{"A-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, BindingsFromTemplatesCallRegisteredMethods) {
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
    EXPECT_EQ(runtime, 1);
    EXPECT_TRUE(button->onClick.RemoveListener(id));
    button->Press();
    EXPECT_EQ(runtime, 1);
    button->SetInteractable(false);
    root->FindChild("Check")->GetComponent<Toggle>()->SetIsOn(false);
    events->Click({400, 300});
    EXPECT_FALSE(root->FindChild("Check")->GetComponent<Toggle>()->isOn());
    // A copy keeps its bindings, pointing at the copies.
    SceneObject* copy = Instantiate(root, nullptr, false);
    copy->FindChild("Go")->GetComponent<Button>()->SetInteractable(true);
    copy->FindChild("Go")->GetComponent<Button>()->Press();
    EXPECT_TRUE(copy->FindChild("Check")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(root->FindChild("Check")->GetComponent<Toggle>()->isOn());
}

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
    EXPECT_NEAR(s->value(), 7.5f, 1e-4);
    events->PointerMove({300 + 50, 300});
    events->PointerUp({300 + 50, 300});
    EXPECT_NEAR(s->value(), 2.5f, 1e-4);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_NEAR(s->fillRect->anchorMax().x, 0.25f, 1e-4);
    s->wholeNumbers = true;
    s->SetValue(7.6f);
    EXPECT_EQ(s->value(), 8);
    s->SetValueWithoutNotify(3);
    s->SetValue(3);  // no change, no event
    EXPECT_EQ(values.size(), 3u);
}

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
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
    events->PointerUp({400, 420});
    sr->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-4);
    // Pulled past the top, elastic content returns within a second.
    sr->SetVerticalNormalizedPosition(1);
    events->PointerDown({400, 300});
    events->PointerMove({400, 280});
    events->PointerMove({400, 180});
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -100);  // rubber band: less than the pointer moved
    events->PointerUp({400, 180});
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
    // The wheel scrolls down.
    events->PointerMove({400, 300});
    events->Scroll({0, -30});
    EXPECT_NEAR(content->anchoredPosition().y, 30, 0.5);
}

// A row of cards (scrolling sideways) whose card holds a list (scrolling up and down): the wheel
// over the list moves the list, a sideways wheel over it moves the row.
TEST_F(WidgetTest, ASidewaysWheelOverAnUpAndDownListMovesTheRowAroundIt) {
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
    EXPECT_NEAR(items->anchoredPosition().y, 3, 1e-3);
    EXPECT_NEAR(cards->anchoredPosition().x, 0, 1e-3);
    events->Scroll({4, 0});  // tilted to the right
    EXPECT_NEAR(cards->anchoredPosition().x, -4, 1e-3);
    EXPECT_NEAR(items->anchoredPosition().y, 3, 1e-3);
    events->Scroll({-1, 0});
    EXPECT_NEAR(cards->anchoredPosition().x, -3, 1e-3);
    events->PointerMove({550, 300});  // beside the list: the row takes a turn down as going on
    events->Scroll({0, -2});
    EXPECT_NEAR(cards->anchoredPosition().x, -5, 1e-3);
}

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
    Frames(1);
    EXPECT_FALSE(bar->activeSelf());  // everything is in view
    items->SetSizeDelta({0, 800});
    Frames(1);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_NEAR(bar->GetComponent<Scrollbar>()->size(), 0.25f, 1e-3);
    items->SetSizeDelta({0, 120});
    Frames(1);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(WidgetTest, ScrollRectKeepsContentNarrowerThanItsViewStill) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Scroll", "transform": {"type": "RectTransform", "sizeDelta": [200, 200]},
        "components": [{"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Scroll/Content"}, "vertical": false,
                        "movementType": "Clamped"}],
        "children": [{"name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                       "pivot": [0, 0.5], "sizeDelta": [120, 0]}}]}])"));
    RectTransform* content = root->FindChild("Scroll")->GetComponent<ScrollRect>()->content.get();
    events->PointerDown({400, 300});
    events->PointerMove({420, 300});
    for (float x : {440.0f, 380.0f, 450.0f, 360.0f}) {
        events->PointerMove({x, 300});
        EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3) << "pointer at " << x;
    }
    events->PointerUp({360, 300});
    Frames(5);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
}

// Content shorter than its view, clamped, under a scaled canvas, comes to rest: the rounding of its
// bounds read through the world does not nudge it every frame (each nudge lays its canvas out again).
TEST_F(WidgetTest, ClampedContentShorterThanItsViewComesToRest) {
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
    Frames(30);
    const Vector2 rest = content->anchoredPosition();
    EXPECT_NEAR(rest.y, 0, 1e-3);
    int moved = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        moved += content->anchoredPosition().y != rest.y;
    }
    EXPECT_EQ(moved, 0);
}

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
    EXPECT_EQ(field->text(), "-123");
    ui::TextInput::Key(ui::TextKey::Backspace);
    EXPECT_EQ(root->FindChild("Field/Text")->GetComponent<Text>()->text, "-12");
    ui::TextInput::Key(ui::TextKey::Return);
    EXPECT_EQ(ended, "-12");
    EXPECT_FALSE(field->isFocused());
}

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
    auto caretRect = [&] { return WorldRect(root, "Field/Text/Caret"); };
    EXPECT_TRUE(caret->isActiveAndEnabled());
    EXPECT_NEAR(caretRect().xMin(), 250, 1);  // the field's left edge, empty
    EXPECT_GT(caretRect().height, 18);
    ui::TextInput::Type("Olá");
    Frames(1);
    float afterWord = caretRect().xMin();
    EXPECT_GT(afterWord, 270);
    ui::TextInput::Type(" ");
    Frames(1);
    EXPECT_GT(caretRect().xMin(), afterWord + 2);  // a space moves it too
    ui::TextInput::Key(ui::TextKey::Home);
    Frames(1);
    EXPECT_NEAR(caretRect().xMin(), 250, 1);
    EXPECT_EQ(caret->color.r, field->textComponent->color.r);
    ui::TextInput::Key(ui::TextKey::Return);
    Frames(1);
    EXPECT_FALSE(caret->isActiveAndEnabled());
}

TEST_F(WidgetTest, OverlayButtonsTakeClicksBeforeTheInterface) {
    SceneObject* root = Load(CanvasJson("C", 0, R"([{"name": "Go", "transform": {"type": "RectTransform", "sizeDelta": [800, 600]},
        "components": [{"type": "Image"}, {"type": "Button"}]}])"));
    int uiClicks = 0;
    root->FindChild("Go")->GetComponent<Button>()->onClick.AddListener([&] { ++uiClicks; });
    auto* panel = SceneObject::Create("Tools")->AddComponent<OverlayPanel>();
    events->Click({400, 300});  // overlay (300..500, 250..350 from the top) covers the middle
    EXPECT_EQ(panel->pressed, 1);
    EXPECT_EQ(uiClicks, 0);
    events->Click({50, 50});
    EXPECT_EQ(uiClicks, 1);
    Frames(1);
    const auto& cmds = ui::Overlay::commands();
    ASSERT_EQ(cmds.size(), 3u);  // the area's background, the label, the button
    EXPECT_EQ(cmds[0].kind, ui::OverlayCommand::Kind::Area);
    EXPECT_EQ(cmds[1].text, "Tools");
    EXPECT_EQ(cmds[2].rect, (Rect{300, 250, 200, 100}));
}

// Drawers draw in scene order (parents before children, siblings in order, the kept objects
// last), whatever order they were made in; inactive, disabled and destroyed ones do not draw.
TEST_F(WidgetTest, OverlayDrawersDrawInSceneOrder) {
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& c : ui::Overlay::commands()) out.push_back(c.text);
        return out;
    };
    SceneObject* second = SceneObject::Create("Second");
    SceneObject* kept = SceneObject::Create("Kept");
    DontDestroyOnLoad(kept);
    kept->AddComponent<NameLabel>();
    SceneObject* child = SceneObject::Create("Child", second);
    child->AddComponent<NameLabel>();
    second->AddComponent<NameLabel>();
    SceneObject* first = SceneObject::Create("First");
    first->AddComponent<NameLabel>();
    first->transform()->SetSiblingIndex(0);
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->AddComponent<NameLabel>();
    hidden->SetActive(false);
    SceneObject::Create("Off")->AddComponent<NameLabel>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second", "Child", "Kept"}));
    Destroy(second);
    Frames(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Kept"}));
}

}  // namespace
}  // namespace eng::test
