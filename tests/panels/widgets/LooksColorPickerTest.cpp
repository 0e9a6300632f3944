// The colour-picker panel of the default style: its buttons report to the three listeners.
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/widgets/controls/UIColorPicker.h"
#include "shell/interface/StyleManager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

// Builds the default style's colour-picker panel from its template file and presses its buttons,
// checking the grid, the reports to listeners and the errors logged when none is set. The
// constructor does the loading, so a test first asserts that picker is not null, then runs one
// frame before it presses anything. Buttons are looked up by object name in the live panel, so
// renaming them in the style file breaks these tests.
class LooksColorPickerTest : public ShellTest {
protected:
    LooksColorPickerTest() {
        const char* file = "Style-Default/ColorPickerPanel.tpl.json";
        // An unreadable file becomes empty text. The checks below pass a missing template, panel
        // or component on as a null picker, so a test stops at its ASSERT_NE.
        Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
        auto t = StyleManager::GetTemplate("ColorPickerPanel");
        panel = t ? eng::Instantiate(*t) : nullptr;
        picker = panel ? panel->GetComponent<UIColorPicker>() : nullptr;
    }
    // Needs a panel. The result is null both when no descendant has the name and when the one
    // found carries no Button.
    eng::Button* ButtonNamed(const std::string& name) {
        eng::SceneObject* o = panel->FindDescendant(name, true);
        return o ? o->GetComponent<eng::Button>() : nullptr;
    }
    // Matches a part of the name; the grid object, ColorPickerButtons, does not contain "ColorBtn"
    // and so is not counted among the eight.
    std::vector<eng::SceneObject*> ColourButtons() {
        std::vector<eng::SceneObject*> found;
        panel->Walk([&](eng::SceneObject* o) {
            if (o->name.find("ColorBtn") != std::string::npos) found.push_back(o);
            return true;
        });
        return found;
    }

    eng::SceneObject* panel = nullptr;
    UIColorPicker* picker = nullptr;
};

TEST_F(LooksColorPickerTest, TheStylePanelHasAGridOfEightColourButtonsAndDoneAndCancel) {
    ASSERT_NE(picker, nullptr);
    Frames(1);
    ASSERT_NE(picker->colorButtons(), nullptr);
    EXPECT_EQ(picker->colorButtons()->gameObject()->name, "ColorPickerButtons");
    auto buttons = ColourButtons();
    ASSERT_EQ(buttons.size(), 8u);
    for (auto* b : buttons) {
        EXPECT_EQ(b->parent(), picker->colorButtons()->gameObject()) << b->name;
        EXPECT_NE(b->GetComponent<eng::Button>(), nullptr) << b->name;
        EXPECT_NE(b->GetComponent<eng::Image>(), nullptr) << b->name;
    }
    EXPECT_NE(ButtonNamed("OKBtn"), nullptr);
    EXPECT_NE(ButtonNamed("CancelBtn"), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);  // the file reads cleanly
}

TEST_F(LooksColorPickerTest, EachButtonReportsToItsListenerAndThePanelStaysOpen) {
    ASSERT_NE(picker, nullptr);
    std::vector<std::string> calls;
    std::vector<eng::Color> picked;
    picker->pickListener = [&](eng::Color c) { picked.push_back(c); };
    picker->doneListener = [&] { calls.push_back("done"); };
    picker->cancelListener = [&] { calls.push_back("cancel"); };
    Frames(1);

    eng::SceneObject* red = ColourButtons().front();
    // Four different values, so a swapped or dropped channel would show in the colour that
    // arrives.
    red->GetComponent<eng::Image>()->color = {0.1f, 0.2f, 0.3f, 0.4f};  // read at the press
    red->GetComponent<eng::Button>()->Press();
    ButtonNamed("OKBtn")->Press();
    ButtonNamed("CancelBtn")->Press();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], (eng::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "cancel"}));
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(LooksColorPickerTest, UnsetListenersAreLoggedAsErrors) {
    ASSERT_NE(picker, nullptr);
    Frames(1);
    // With no listener set a press has to log and return, since two more presses follow in the
    // same test.
    ColourButtons().back()->GetComponent<eng::Button>()->Press();
    ButtonNamed("OKBtn")->Press();
    ButtonNamed("CancelBtn")->Press();
    for (const char* line : {"No pick listener was set!", "No done listener was set!", "No cancel listener was set!"})
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, line)) << line;
}

}  // namespace
}  // namespace tomo::test
