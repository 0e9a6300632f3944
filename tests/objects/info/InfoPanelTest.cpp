// The information panel: widgets from its lines, their reports and messages, and its place in
// the scene's one information window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Bitmap.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/text/Culture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "objects/info/MOInfoPanel.h"
#include "objects/info/MOInfoPanelListenerUser.h"
#include "objects/info/MOInfoWindowManager.h"
#include "shell/GlobalSettings.h"
#include "tests/objects/info/InfoFixture.h"

namespace tomo::test {

// Records the line messages it receives.
class InfoMessageLog : public eng::Behaviour {
    // The handlers write through this pointer without checking it, so it must be set before any
    // message arrives; Receiver does that.
    TOMO_COMPONENT(InfoMessageLog)
    std::vector<std::string>* out = nullptr;
    // Prefix that tells apart two receivers writing to the same list: with the tag "own " a press
    // is recorded as "own Pressed".
    std::string tag;
    void Pressed() { out->push_back(tag + "Pressed"); }
    void Moved(float v) { out->push_back(tag + "Moved " + eng::FormatNumber(v, "G")); }
    void Checked(bool v) { out->push_back(tag + "Checked " + (v ? "on" : "off")); }
};
// Lists the handlers by name. The same three names stand in the Message tags of kLines and in the
// default allowed list of Panel, so a rename has to be made in all of them.
TOMO_REGISTER(InfoMessageLog, eng::Behaviour, methods(Pressed, Moved, Checked))

namespace {

// One widget per line. The first tag gives the kind and the id by which the tests look the widget
// up; the later tags give its title, sprite, starting value and message. The tests count on seven
// widgets and on the starting values 0.5 and true, so a changed line also changes the expected
// names, counts and calls below.
constexpr const char* kLines =
    "[Text:intro]{b}Hello{/b}{nbsp}world\n"
    "[Image:pic][Sprite:More][Title:Picture]\n"
    "[Button:Rotate15][Title:Turn][Message:Pressed]\n"
    "[Blank]\n"
    "[Slider:Rotation][Init:0.5][Message:Moved]\n"
    "[Checkbox:Chapeu][Init:true][Title:Hat][Message:Checked]\n"
    "[Text:HatCheck]Hat on";

// Gives each test the style templates, an icon and the texts of two panels, Earth with seven
// widgets and Mars with two. Panel builds a panel over them, Receiver and the tests' listeners
// write to the shared call list, and the static helpers read widgets and the window back.
class InfoPanelTest : public InfoTest {
protected:
    // The templates, the icon and the texts are all written here, before a test creates its first
    // panel, because the panel's widgets can already be looked up when Panel returns.
    InfoPanelTest() {
        Style("VerticalMOMenuHolder", R"({"name": "VerticalMOMenuHolder", "transform": {"type": "RectTransform"},
            "components": [{"type": "Toggle"}],
            "children": [{"name": "MenusHolder", "transform": {"type": "RectTransform"}},
                         {"name": "ObjectName", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
                         {"name": "MenuIcon", "transform": {"type": "RectTransform"}}]})");
        // The icon image starts red on purpose: the toggle test expects it white, which shows that
        // the tint is set and not just left as the template had it.
        Style("SingleButtonMOMenu", R"({"name": "SingleButtonMOMenu", "transform": {"type": "RectTransform"},
            "components": [{"type": "MOMenuSingleButton"}, {"type": "Toggle"}],
            "children": [{"name": "MenuIconImg", "transform": {"type": "RectTransform"},
                          "components": [{"type": "Image", "color": "#FF0000FF"}]}]})");
        // A plain white 4 x 4 image is enough, since the tests compare only the sprite's name,
        // "Style-Default/More".
        eng::Files::WriteBytes(resources() / "Style-Default/More.png", eng::EncodePng(eng::Bitmap(4, 4, 0xFFFFFFFF)));
        Texts("Earth", "The Earth", kLines);
        // Two lines make two widgets, a text and a button. Together with Earth's seven they give
        // the nine children that the holder has once both panels have been shown.
        Texts("Mars", "Mars", "Red planet\n[Button:b][Title:B]");
    }
    // The name serves both as the object's name and as the objectID, so it must be one for which
    // texts were written. The fields are set in the callback, and one frame then runs, so that the
    // returned panel has had its chance to start. The allowed list defaults to all three messages
    // of kLines; the tests of refusal pass a shorter one.
    MOInfoPanel* Panel(const std::string& name, const std::vector<std::string>& allowed = {"Pressed", "Moved", "Checked"}) {
        auto* o = eng::SceneObject::Create(name);
        auto* p = eng::test::AddConfigured<MOInfoPanel>(*o, [&](MOInfoPanel& c) {
            c.objectID = name;
            c.allowedMessages = allowed;
        });
        Frames(1);
        return p;
    }
    // Puts a recorder on the given object. Several recorders may share the one list, and then the
    // tag says which of them was called.
    InfoMessageLog* Receiver(eng::SceneObject* o, std::string tag = {}) {
        auto* r = o->AddComponent<InfoMessageLog>();
        r->out = &calls;
        r->tag = std::move(tag);
        return r;
    }
    // Looks for the component on the widget's own root object and not below it. The result is null
    // both for an unknown id and for a widget of another kind, and most callers use it unchecked,
    // so the id and the type have to match a line of the panel.
    template <class W>
    static W* Widget(MOInfoPanel* p, const std::string& id) {
        eng::RectTransform* rect = p->GetContentById(id);
        return rect ? rect->GetComponent<W>() : nullptr;
    }
    static std::string Caption(MOInfoPanel* p, const std::string& id) {
        auto* text = p->GetContentById(id)->GetComponentInChildren<eng::Text>(true);
        return text ? text->text : "<none>";
    }
    // Holder and Window both go through Instance(), which makes the manager when the scene has
    // none. A test that checks that no manager was made must therefore search by name and not use
    // these helpers.
    static eng::SceneObject* Holder() { return MOInfoWindowManager::Instance()->contentHolder()->gameObject(); }
    static eng::SceneObject* Window() { return MOInfoWindowManager::Instance()->window(); }
    // The filter reads each child's own active flag and not its state in the hierarchy. An empty
    // result after the window closes thus means that the widgets themselves were switched off, not
    // merely that the window above them was.
    static std::vector<std::string> HolderNames(bool activeOnly) {
        std::vector<std::string> names;
        for (eng::SceneObject* c : Holder()->children())
            if (!activeOnly || c->activeSelf()) names.push_back(c->name);
        return names;
    }

    // Counts the log entries about a message missing from allowedMessages; each comparison adds 0
    // or 1. Other entries don't disturb the count, but entries of an earlier case would, so the
    // log is cleared between cases.
    int Refusals() const {
        int n = 0;
        for (const auto& e : log.entries()) n += e.text.find("is not in allowedMessages") != std::string::npos;
        return n;
    }

    // Shared by the receivers and the listeners, so the order of its entries is the order of the
    // calls across both.
    std::vector<std::string> calls;
};

TEST_F(InfoPanelTest, BuildsTheWidgetsOfItsLinesInOrder) {
    MOInfoPanel* p = Panel("Earth");
    ASSERT_NE(p->GetContentById("intro"), nullptr);
    // The widgets are built before the panel is shown, but they enter the holder only with the
    // first showing.
    EXPECT_EQ(p->GetContentById("intro")->gameObject()->parent(), nullptr) << "no parent until first shown";
    EXPECT_EQ(p->GetContentById("nothing"), nullptr);

    p->ToggleInfoPanel(true);
    EXPECT_TRUE(Window()->activeSelf());
    EXPECT_EQ(MOInfoWindowManager::Instance()->titleText.get()->text, "The Earth");
    EXPECT_EQ(MOInfoWindowManager::GetCurrWindowID(), "Earth");
    // A name is the objectID followed by the kind of widget. The image line and the button line
    // both give "EarthBtnInfo", and the blank line carries no objectID, so names alone don't
    // identify a widget; the ids do.
    EXPECT_EQ(HolderNames(true), (std::vector<std::string>{"EarthTextInfo", "EarthBtnInfo", "EarthBtnInfo", "Blank",
                                                          "EarthSliderInfo", "EarthCheckInfo", "EarthTextInfo"}));
    EXPECT_EQ(Caption(p, "intro"), "<b>Hello</b> world");
    EXPECT_EQ(Caption(p, "pic"), "Picture");
    EXPECT_EQ(p->GetContentById("pic")->GetComponentInChildren<eng::Image>(true)->sprite, "Style-Default/More");
    EXPECT_EQ(Caption(p, "Rotate15"), "Turn");
    EXPECT_FLOAT_EQ(Widget<eng::Slider>(p, "Rotation")->value(), 0.5f);
    EXPECT_TRUE(Widget<eng::Toggle>(p, "Chapeu")->isOn());
    EXPECT_EQ(Caption(p, "Chapeu"), "Hat");
    // The last line's widget is also the last child, which ties the order of the names to the
    // actual objects, since "EarthTextInfo" occurs twice.
    EXPECT_EQ(Holder()->children().back(), p->GetContentById("HatCheck")->gameObject());
    // A warning or an error logged anywhere while the panel was built and shown fails the test,
    // with the entry's text as the message.
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, eng::LogLevel::Info) << e.text;
}

TEST_F(InfoPanelTest, MakesTheInformationToggleThatShowsAndHidesThePanel) {
    MOInfoPanel* p = Panel("Earth");
    eng::Toggle* toggle = p->InfoToggle();
    ASSERT_NE(toggle, nullptr);
    // The toggle sits in a fixed chain of objects: "Earth Menus", then "MenusHolder", then the
    // toggle itself. The first name is made from the panel's name.
    EXPECT_EQ(toggle->gameObject(), p->menuObject()) << "the toggle is the panel's submenu";
    EXPECT_EQ(toggle->gameObject()->parent()->name, "MenusHolder");
    EXPECT_EQ(toggle->gameObject()->parent()->parent()->name, "Earth Menus");
    auto* icon = toggle->gameObject()->FindDescendant("MenuIconImg")->GetComponent<eng::Image>();
    EXPECT_EQ(icon->sprite, "Style-Default/More");
    // White, though the template's image is red.
    EXPECT_EQ(icon->color, (eng::Color{1, 1, 1, 1}));

    // SetIsOn notifies, so switching the toggle is all it takes to show and hide both the panel
    // and the window.
    toggle->SetIsOn(true);
    EXPECT_TRUE(p->IsShowing());
    EXPECT_TRUE(Window()->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_FALSE(p->IsShowing());
    EXPECT_FALSE(Window()->activeSelf());
}

TEST_F(InfoPanelTest, AButtonPressCallsTheListenersThenSendsTheMessageToTheTarget) {
    MOInfoPanel* p = Panel("Earth");
    auto* target = eng::SceneObject::Create("Target");
    Receiver(target);
    // This receiver on the panel's own object must stay silent: once a message target is set, the
    // message goes there and no longer to the panel's object. The tag would give it away as "own
    // Pressed".
    Receiver(p->gameObject(), "own ");
    p->messageTarget = target;
    // Both listeners are added for the same owner. The second does not replace the first, and they
    // run in the order in which they were added, before the message goes out.
    p->AddButtonListener(p, [this](const std::string& id) { calls.push_back("listener " + id); });
    p->AddButtonListener(p, [this](const std::string& id) { calls.push_back("second " + id); });
    Widget<eng::Button>(p, "Rotate15")->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"listener Rotate15", "second Rotate15", "Pressed"}));
}

// One allowed list with the calls that get through and the number of refusals it causes. Three
// widgets are changed in each case, so the two counts add up to three.
struct AllowCase {
    const char* name;
    std::vector<std::string> allowed;
    std::vector<std::string> expected;
    int refused;
};

// With only "Moved" allowed, the press and the checkbox are refused, which makes two refusals and
// one call. An empty list refuses all three; it does not mean that everything is allowed.
TEST_F(InfoPanelTest, LineMessagesGoOutWithoutListenersOnlyWhenAllowed) {
    const AllowCase cases[] = {
        {"all allowed", {"Pressed", "Moved", "Checked"}, {"Pressed", "Moved 0.25", "Checked off"}, 0},
        {"one allowed", {"Moved"}, {"Moved 0.25"}, 2},
        {"empty list", {}, {}, 3},
    };
    for (const AllowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so calls and log entries of the case before have to go
        // first.
        calls.clear();
        log.Clear();
        MOInfoPanel* p = Panel("Earth", c.allowed);
        Receiver(p->gameObject());  // no target: the panel's own object
        Widget<eng::Button>(p, "Rotate15")->Press();
        // The widgets start at 0.5 and on. The new values differ from these, so both are real
        // changes that get reported.
        Widget<eng::Slider>(p, "Rotation")->SetValue(0.25f);
        Widget<eng::Toggle>(p, "Chapeu")->SetIsOn(false);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(Refusals(), c.refused);
        // Removed at once, so that the next case does not find two panels named "Earth" in the
        // scene.
        eng::DestroyImmediate(p->gameObject());
    }
}

TEST_F(InfoPanelTest, SetValuesAreSilentAndLaterChangesReportWithTheMessage) {
    MOInfoPanel* p = Panel("Earth");
    Receiver(p->gameObject());
    p->AddSliderListener(p, [this](const std::string& id, float v) {
        calls.push_back("slider " + id + " " + eng::FormatNumber(v, "G"));
    });
    p->AddCheckboxListener(p, [this](const std::string& id, bool v) { calls.push_back("box " + id + (v ? " on" : " off")); });
    auto* slider = Widget<eng::Slider>(p, "Rotation");
    auto* box = Widget<eng::Toggle>(p, "Chapeu");

    slider->SetValue(0.75f);
    box->SetIsOn(false);
    // For each widget the listener comes first and the line's message second, the same order as
    // for a button.
    EXPECT_EQ(calls, (std::vector<std::string>{"slider Rotation 0.75", "Moved 0.75", "box Chapeu off", "Checked off"}));

    calls.clear();
    // Setting a value through the panel moves the widget but calls neither listeners nor messages.
    // That lets a listener write back to a widget without setting off another report.
    p->SetSliderValue("Rotation", 0.2f);
    p->SetCheckboxValue("Chapeu", true);
    // An unknown id, and below it the id of a slider given as a checkbox: both calls are ignored,
    // without a report or a change to the slider's 0.2.
    p->SetSliderValue("Nothing", 0.9f);
    p->SetCheckboxValue("Rotation", false);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_TRUE(box->isOn());

    // The silent calls must not have cut the widgets off from their reports. The values now differ
    // from 0.2 and on, so each widget reports once again.
    slider->SetValue(0.5f);
    box->SetIsOn(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"slider Rotation 0.5", "Moved 0.5", "box Chapeu off", "Checked off"}));
}

TEST_F(InfoPanelTest, AnotherPanelTakesTheWindowAndTheFirstComesBackUnbuilt) {
    MOInfoPanel* a = Panel("Earth");
    MOInfoPanel* b = Panel("Mars");
    a->InfoToggle()->SetIsOn(true);
    // Kept to compare later: the panel must come back with this very object and not with a rebuilt
    // one.
    eng::SceneObject* firstWidget = a->GetContentById("intro")->gameObject();

    b->InfoToggle()->SetIsOn(true);
    EXPECT_FALSE(a->IsShowing());
    EXPECT_FALSE(a->InfoToggle()->isOn());
    EXPECT_TRUE(b->IsShowing());
    // The first panel's widgets are switched off but stay in the holder, so it contains 7 + 2 = 9
    // children of which only the two of Mars are active.
    EXPECT_EQ(firstWidget->parent(), Holder());
    EXPECT_FALSE(firstWidget->activeSelf());
    EXPECT_EQ(HolderNames(true), (std::vector<std::string>{"MarsTextInfo", "MarsBtnInfo"}));
    EXPECT_EQ(Holder()->childCount(), 9u);
    EXPECT_EQ(MOInfoWindowManager::Instance()->titleText.get()->text, "Mars");

    a->InfoToggle()->SetIsOn(true);
    EXPECT_FALSE(b->InfoToggle()->isOn());
    EXPECT_EQ(a->GetContentById("intro")->gameObject(), firstWidget);
    EXPECT_TRUE(firstWidget->activeSelf());
    // Still nine: showing Earth again reuses its seven widgets. Rebuilding them would give
    // sixteen.
    EXPECT_EQ(Holder()->childCount(), 9u);
    EXPECT_EQ(HolderNames(true).size(), 7u);
}

// Adding content to a panel on display shows it again in the window it already holds. If that
// counted as being replaced, the panel would be told that it was hidden and would switch its own
// toggle off.
TEST_F(InfoPanelTest, APanelShownAgainWhileShownKeepsItsToggleOn) {
    MOInfoPanel* a = Panel("Earth");
    a->InfoToggle()->SetIsOn(true);
    // Created with a RectTransform as its transform, because the panel takes its contents as
    // RectTransforms.
    auto* extra = eng::SceneObject::Create("Extra", nullptr, &eng::TypeOf<eng::RectTransform>());
    a->AddContentToList(eng::RectTransform::Of(extra), "New title");
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(a->InfoToggle()->isOn());
    EXPECT_TRUE(Window()->activeSelf());
    EXPECT_EQ(extra->parent(), Holder());
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_EQ(MOInfoWindowManager::Instance()->titleText.get()->text, "New title");

    // Removal switches the widget off and leaves the rest as it was: the toggle stays on and the
    // title given with the content remains.
    a->RemoveContentFromList(eng::RectTransform::Of(extra));
    EXPECT_TRUE(a->InfoToggle()->isOn());
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_EQ(MOInfoWindowManager::Instance()->titleText.get()->text, "New title");
}

TEST_F(InfoPanelTest, TheCloseButtonHidesThePanelAndTurnsItsToggleOff) {
    MOInfoPanel* a = Panel("Earth");
    a->ToggleOn();
    ASSERT_TRUE(a->IsShowing());
    // Puts the toggle on without running its handlers, so that the close button has something to
    // switch off, whatever ToggleOn did to the toggle.
    a->InfoToggle()->SetIsOnWithoutNotify(true);
    Window()->FindDescendant("CloseBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(a->IsShowing());
    EXPECT_FALSE(a->InfoToggle()->isOn());
    EXPECT_FALSE(Window()->activeSelf());
    EXPECT_TRUE(HolderNames(true).empty());
    // Switching off a panel that is already closed leaves the window hidden.
    a->ToggleOff();
    EXPECT_FALSE(Window()->activeSelf());
}

// The empty second argument is the title. A panel lacking it logs a warning, disables itself
// before it makes a toggle or a menu, and from then on ignores requests to be shown.
TEST_F(InfoPanelTest, APanelWithoutItsTitleDisablesItselfAndAddsNoToggle) {
    Texts("Moon", "", "[Button:b][Title:B]");
    MOInfoPanel* p = Panel("Moon");
    EXPECT_FALSE(p->enabled());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Imporperly set up MOInfoPanel, disabling self;"));
    EXPECT_EQ(p->InfoToggle(), nullptr);
    EXPECT_EQ(p->menuObject(), nullptr);
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("ToggleInfoPanel"), nullptr);
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("Moon Menus"), nullptr);
    p->ToggleOn();
    p->ToggleInfoPanel(true);
    EXPECT_FALSE(p->IsShowing());
    // Searched by name, since Instance() would itself make the manager whose absence is checked.
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("MOInfoWindowManager"), nullptr);
}

// Only "Pressed" is allowed, so the slider and checkbox messages are refused. The model still
// turns and the hat still switches, because the sample works through listeners, which need no
// permission.
TEST_F(InfoPanelTest, TheSampleListenerTurnsTheModelAndSwitchesTheHat) {
    MOInfoPanel* p = Panel("Earth", {"Pressed"});
    eng::SceneObject* earth = p->gameObject();
    eng::SceneObject* hat = eng::SceneObject::Create("Hat", earth);
    auto* sample = earth->AddComponent<MOInfoPanelListenerUser>();
    // One frame for the sample to start; by then it has taken its angle from the slider's starting
    // value 0.5.
    Frames(1);
    EXPECT_FLOAT_EQ(sample->angleTurns(), 0.5f);

    Widget<eng::Button>(p, "Rotate15")->Press();
    // A press turns the model by 15 degrees, which is 15/360 = 1/24 of a turn: 0.5 becomes about
    // 0.5417. The slider is brought to the same value.
    EXPECT_NEAR(sample->angleTurns(), 0.5f + 1.0f / 24, 1e-6f);
    EXPECT_NEAR(Widget<eng::Slider>(p, "Rotation")->value(), 0.5f + 1.0f / 24, 1e-6f);
    // 0.5417 of a turn is 195 degrees. The angle between two directions is at most 180, so it
    // measures 360 - 195 = 165, written here as 180 - 15.
    EXPECT_NEAR(eng::Vector3::Angle(earth->transform()->forward(), eng::Vector3::forward), 180 - 15, 0.01f);

    Widget<eng::Slider>(p, "Rotation")->SetValue(0.25f);
    EXPECT_FLOAT_EQ(sample->angleTurns(), 0.25f);
    // A quarter turn, 0.25 x 360 = 90 degrees.
    EXPECT_NEAR(eng::Vector3::Angle(earth->transform()->forward(), eng::Vector3::forward), 90, 0.01f);

    Widget<eng::Toggle>(p, "Chapeu")->SetIsOn(false);
    EXPECT_FALSE(hat->activeSelf());
    Widget<eng::Toggle>(p, "Chapeu")->SetIsOn(true);
    EXPECT_TRUE(hat->activeSelf());

    // The message methods are called directly, as the panel refuses two of the line messages here.
    // The log writes the boolean as "False" with a capital.
    sample->SomeSliderMessage(0.5f);
    sample->SomeCheckboxMessage(false);
    sample->SomeBtnMessage();
    EXPECT_TRUE(log.Contains("Some slider WasClicked 0.5"));
    EXPECT_TRUE(log.Contains("Some checkbox WasClicked False"));
    EXPECT_TRUE(log.Contains("SomeBtnWasClicked"));
}

// The sample book's Earth panel, in each of its languages: the line under the checkbox says
// whether the hat is on, as the checkbox and the T key switch it.
TEST_F(InfoPanelTest, TheSampleListenerSaysWhetherTheHatIsOnInTheBooksLanguage) {
    FromBook("Translation/MOObjectInfo.xml");
    // Index 3 expects the same Portuguese texts as index 1.
    struct Case {
        int language;
        const char* on;
        const char* off;
    } cases[] = {{1, "Chapéu ligado!", "Chapéu desligado!"},
                 {0, "Hat on!", "Hat off!"},
                 {2, "¡Sombrero puesto!", "¡Sombrero quitado!"},
                 {3, "Chapéu ligado!", "Chapéu desligado!"}};
    for (const Case& c : cases) {
        // Set before the panel is made, so that its lines and the sample's first status text are
        // both made in this language.
        GlobalSettings::languageIndex() = c.language;
        MOInfoPanel* p = Panel("Earth", {"SomeBtnMessage", "SomeSliderMessage", "SomeCheckboxMessage"});
        eng::SceneObject* earth = p->gameObject();
        eng::SceneObject::Create("Hat", earth);
        earth->AddComponent<MOInfoPanelListenerUser>();
        Frames(1);
        EXPECT_EQ(Caption(p, "HatCheck"), c.on) << c.language;
        // The status line follows both ways of switching the hat: the checkbox turns it off here,
        // and the T key turns it on again below, taking the checkbox with it.
        Widget<eng::Toggle>(p, "Chapeu")->SetIsOn(false);
        EXPECT_EQ(Caption(p, "HatCheck"), c.off) << c.language;
        // Press and release each get a frame of their own. The release also leaves the key up for
        // the next language.
        eng::Input::Feed().KeyDown("t");
        Frames(1);
        eng::Input::Feed().KeyUp("t");
        Frames(1);
        EXPECT_TRUE(Widget<eng::Toggle>(p, "Chapeu")->isOn()) << c.language;
        EXPECT_EQ(Caption(p, "HatCheck"), c.on) << c.language;
        // The panel, its hat and the sample go together, and a frame passes before the next
        // language builds an object of the same name.
        eng::DestroyImmediate(earth);
        Frames(1);
    }
}

}  // namespace
}  // namespace tomo::test
