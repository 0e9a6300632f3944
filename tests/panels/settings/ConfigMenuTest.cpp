// The settings menu: its sections per platform, the resolutions a display offers, the language
// and window-size confirmations, full screen, showing and the plain buttons.
#include <gtest/gtest.h>

#include "annotation/files/FileBrowser.h"

#include "engine/io/Prefs.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/Text.h"
#include "shell/GlobalSettings.h"
#include "shell/interface/QorColors.h"
#include "tests/panels/settings/SettingsFixture.h"

namespace tomo::test {
namespace {

// Checks the settings menu from its layout per platform to the effect of each button. Most tests
// set up the platform, display or language first, because the menu takes its toggles and sections
// from them. They then work a toggle or button and answer the dialog it raises. A change of size,
// full screen or language takes effect only after OK, followed by a scene reload that the fixture
// counts in reloads. Cancel must leave both the setting and the toggles as they were.
struct PlatformCase {
    const char* platform;
    bool resolutions;
    bool quit;
};

class SettingsPlatform : public SettingsTest, public ::testing::WithParamInterface<PlatformCase> {};

// The two sections vary separately: Linux has the quit button but no resolutions, and iOS has
// neither.
TEST_P(SettingsPlatform, ShowsTheResolutionsOnDesktopPlayersAndQuitBeyondIOS) {
    const PlatformCase& c = GetParam();
    On(c.platform);
    EXPECT_EQ(Part("SectionResolutionSelection")->activeSelf(), c.resolutions);
    EXPECT_EQ(Part("SectionQuitApp")->activeSelf(), c.quit);
    // The resolution toggles are wired only where they show.
    EXPECT_EQ(ConfigMenu::Instance().fullscreenToggle.get() != nullptr, c.resolutions);
}

INSTANTIATE_TEST_SUITE_P(Platforms, SettingsPlatform,
                         ::testing::Values(PlatformCase{"Windows", true, true}, PlatformCase{"macOS", true, true},
                                           PlatformCase{"Linux", false, true}, PlatformCase{"Android", false, true},
                                           PlatformCase{"iOS", false, false}));

// The offered names are listed in the order the menu shows them, and the columns are those of the
// grid that holds them.
struct DisplayCase {
    int maxWidth, maxHeight;
    std::vector<std::string> offered;
    int columns;
};

class SettingsDisplay : public SettingsTest, public ::testing::WithParamInterface<DisplayCase> {};

// The same expectation is checked twice, first on the plain calculation and then on the toggles of
// the built menu, so a fault in the wiring can be told from one in the calculation.
TEST_P(SettingsDisplay, OffersTheSizesThatFitInTheirColumns) {
    const DisplayCase& c = GetParam();
    ResolutionOffer offer = OfferResolutions(c.maxWidth, c.maxHeight);
    std::vector<std::string> names;
    for (const auto& size : offer.offered) names.push_back(size.ToggleName());
    EXPECT_EQ(names, c.offered);
    EXPECT_EQ(offer.columns, c.columns);
    // Every known size lands in exactly one of the two lists. A size added to the table changes
    // this 7.
    EXPECT_EQ(offer.offered.size() + offer.hidden.size(), 7u);

    ASSERT_TRUE(eng::Device::SetPlatform("Windows"));
    // The display reports a single mode, which makes it the largest one and so the limit for the
    // offer.
    eng::Screen::SetResolutions({{c.maxWidth, c.maxHeight, 60}});
    eng::SceneObject* holder = Part("ResolutionSelection")->FindDescendant("ToggleHolder", true, true);
    // The full-screen toggle sits in the same holder but is no window size, so it is left out of
    // the comparison.
    std::vector<std::string> shown;
    for (eng::SceneObject* o : holder->children())
        if (o->activeSelf() && o->name != "ResFullscreen") shown.push_back(o->name);
    EXPECT_EQ(shown, c.offered);
    EXPECT_EQ(holder->GetComponent<eng::GridLayoutGroup>()->constraintCount, c.columns);
}

// Both sides must fit, and an exact fit counts. A display of 1366 by 768 takes 1360by768 but not
// 1280by800, whose height is too large, and 1024 by 768 still offers its own size. The columns do
// not simply equal the number of sizes: two sizes give 3, one gives 2, none gives 1 and seven give
// 4.
INSTANTIATE_TEST_SUITE_P(Displays, SettingsDisplay,
                         ::testing::Values(DisplayCase{1366, 768, {"800by600", "1024by768", "1360by768"}, 3},
                                           DisplayCase{1024, 768, {"800by600", "1024by768"}, 3},
                                           DisplayCase{800, 600, {"800by600"}, 2},
                                           DisplayCase{640, 480, {}, 1},
                                           DisplayCase{1920, 1080,
                                                       {"800by600", "1024by768", "1280by800", "1360by768", "1440by900",
                                                        "1680by1050", "1920by1080"},
                                                       4}));

TEST_F(SettingsTest, TheCurrentSizeIsOnLockedAndOrange) {
    // The size is set before the menu is made for the platform, so that the menu finds it as the
    // current one.
    eng::Screen::SetSize(1024, 768);
    On("Windows");
    eng::Toggle* current = ToggleOf("1024by768");
    EXPECT_TRUE(current->isOn());
    // The current size is locked, so the user can neither switch it off nor ask for it again.
    EXPECT_FALSE(current->interactable());
    EXPECT_EQ(current->gameObject()->GetComponentInChildren<eng::Text>(true)->color, QorColors::Orange);
    EXPECT_FALSE(ToggleOf("800by600")->isOn());
    EXPECT_TRUE(ToggleOf("800by600")->interactable());
}

TEST_F(SettingsTest, AWindowSizeChangesOnlyAfterOkThenTheSceneReloads) {
    On("Windows");
    // Switching the toggle on by code raises the same dialog as a user's click would.
    ToggleOf("1024by768")->SetIsOn(true);
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_EQ(eng::Screen::width(), 1280);  // nothing yet
    Answer("CancelButton");
    EXPECT_FALSE(ToggleOf("1024by768")->isOn());
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(reloads, 0);

    // The same size is asked for again after a cancel, which works only if the cancel really
    // switched the toggle off.
    ToggleOf("1024by768")->SetIsOn(true);
    Answer("OkButton");
    EXPECT_EQ(eng::Screen::width(), 1024);
    EXPECT_EQ(eng::Screen::height(), 768);
    EXPECT_FALSE(eng::Screen::fullScreen());
    EXPECT_EQ(reloads, 1);
}

// Holds the mode before the switch and the window size expected after it.
struct FullCase {
    bool startFull;
    int expectWidth, expectHeight;
};

class SettingsFullScreen : public SettingsTest, public ::testing::WithParamInterface<FullCase> {};

// On: more than any display has, clamped to its largest; off: three quarters of it, truncated.
TEST_P(SettingsFullScreen, ConfirmedSwitchRequestsItsSize) {
    const FullCase& c = GetParam();
    // The mode is set before the menu is made, so the toggle starts out matching it.
    eng::Screen::SetFullScreen(c.startFull);
    On("macOS", 1366, 768);
    ConfigMenu::ShowConfigMenu();
    eng::Toggle* full = ConfigMenu::Instance().fullscreenToggle.get();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->isOn(), c.startFull);
    full->SetIsOn(!c.startFull);
    Answer("OkButton");
    EXPECT_EQ(eng::Screen::fullScreen(), !c.startFull);
    EXPECT_EQ(eng::Screen::width(), c.expectWidth);
    EXPECT_EQ(eng::Screen::height(), c.expectHeight);
    EXPECT_EQ(reloads, 1);
}

// Leaving full screen on a 1366 by 768 display gives 1024 by 576: three quarters of 1366 is
// 1024.5, cut to 1024. Entering it ends at the display's own 1366 by 768.
INSTANTIATE_TEST_SUITE_P(Modes, SettingsFullScreen,
                         ::testing::Values(FullCase{true, 1024, 576}, FullCase{false, 1366, 768}));

// Cancel puts the toggle back by code: that is no new request, so no second dialog.
TEST_F(SettingsTest, CancellingFullScreenRestoresTheToggleWithoutAnotherDialog) {
    On("Windows");
    ConfigMenu::ShowConfigMenu();
    eng::Toggle* full = ConfigMenu::Instance().fullscreenToggle.get();
    full->SetIsOn(true);
    Answer("CancelButton");
    EXPECT_FALSE(full->isOn());
    // If putting the toggle back counted as a request, one dialog would be open here.
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_FALSE(eng::Screen::fullScreen());
    EXPECT_EQ(reloads, 0);
}

class SettingsLanguage : public SettingsTest {
protected:
    // Three languages are supported and the middle one is current. This is set before any test
    // touches the menu, which reads both values for its toggles.
    SettingsLanguage() {
        GlobalSettings::supportedLanguages() = {0, 1, 2};
        GlobalSettings::languageIndex() = 1;
    }
};

// The current language is on and locked, like the current window size. Language3 exists in the
// layout but is hidden, and the grid gets one column for each of the three supported languages.
TEST_F(SettingsLanguage, TogglesFollowTheSupportedLanguages) {
    EXPECT_TRUE(Part("SectionLanguageSelection")->activeSelf());
    EXPECT_TRUE(ToggleOf("Language1")->isOn());
    EXPECT_FALSE(ToggleOf("Language1")->interactable());
    EXPECT_FALSE(ToggleOf("Language0")->isOn());
    EXPECT_TRUE(ToggleOf("Language2")->gameObject()->activeSelf());
    EXPECT_FALSE(ToggleOf("Language3")->gameObject()->activeSelf());  // not supported
    EXPECT_EQ(ConfigMenu::Instance().currentLanguageToggle.get(), ToggleOf("Language1"));
    eng::SceneObject* holder = Part("LanguageSelection")->FindDescendant("ToggleHolder", true, true);
    EXPECT_EQ(holder->GetComponent<eng::GridLayoutGroup>()->constraintCount, 3);
    EXPECT_EQ(Part("LanguageIcon")->GetComponent<eng::Image>()->sprite, "Style-Default/Lang1");
}

TEST_F(SettingsLanguage, ConfirmingReloadsInTheNewLanguageAndStoresIt) {
    ToggleOf("Language0")->SetIsOn(true);
    // The old toggle goes off at once, while the language itself waits for the answer.
    EXPECT_FALSE(ToggleOf("Language1")->isOn());
    EXPECT_EQ(GlobalSettings::languageIndex(), 1);  // only after OK
    Answer("OkButton");
    EXPECT_EQ(GlobalSettings::languageIndex(), 0);
    EXPECT_EQ(eng::Prefs::GetInt("LangPref", -1), 0);
    EXPECT_EQ(reloads, 1);
    // Reading the value again after a reload tells a stored preference from one that was only set
    // in memory.
    eng::Prefs::Reload();
    EXPECT_EQ(eng::Prefs::GetInt("LangPref", -1), 0);  // saved
}

TEST_F(SettingsLanguage, CancellingKeepsTheOldLanguageOnAndStoresNothing) {
    ToggleOf("Language2")->SetIsOn(true);
    Answer("CancelButton");
    EXPECT_TRUE(ToggleOf("Language1")->isOn());
    EXPECT_FALSE(ToggleOf("Language2")->isOn());
    EXPECT_EQ(GlobalSettings::languageIndex(), 1);
    // The key must not exist at all: storing the old language again would also be wrong.
    EXPECT_FALSE(eng::Prefs::HasKey("LangPref"));
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(Dialogs(), 0);
}

// The bad names cover a letter in place of the number, a letter after a valid number and no number
// at all. Language2b matters most, since a parser that stops at the first non-digit would accept
// it as 2.
TEST_F(SettingsLanguage, AToggleNotNamedLanguageAndAnIndexIsLoggedAndLeftAlone) {
    auto toggle = [](const char* name) {
        return std::string(R"({"name": ")") + name + R"(", "transform": {"type": "RectTransform"}, "components": [{"type": "Toggle"}]})";
    };
    // This replaces the menu's layout with a minimal one that holds only the language toggles, two
    // well named and three not.
    Style("ConfigMenu", R"({"name": "Menu", "transform": {"type": "RectTransform"}, "children": [
        {"name": "LanguageSelection", "transform": {"type": "RectTransform"}, "children": [
            {"name": "ToggleHolder", "transform": {"type": "RectTransform"}, "children": [)" +
                              toggle("Language0") + ", " + toggle("Language1") + ", " + toggle("LanguageX") + ", " +
                              toggle("Language2b") + ", " + toggle("Language") + "]}]}]}");
    ASSERT_NE(ConfigMenu::Instance().configMenu.get(), nullptr);
    for (const char* name : {"LanguageX", "Language2b", "Language"}) {
        // The space after the name keeps a message about LanguageX from passing for one about the
        // bare Language.
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("language toggle ") + name + " ")) << name;
        ToggleOf(name)->SetIsOn(true);
        EXPECT_EQ(Dialogs(), 0) << name;
    }
    ToggleOf("Language0")->SetIsOn(true);  // the well-named ones still work
    EXPECT_EQ(Dialogs(), 1);
}

// With a single language there is nothing to choose. The toggles still exist in the hidden
// section, but switching one on raises no dialog.
TEST_F(SettingsTest, OneLanguageHidesTheSectionAndWiresNoToggle) {
    GlobalSettings::supportedLanguages() = {1};
    EXPECT_FALSE(Part("SectionLanguageSelection")->activeSelf());
    EXPECT_EQ(ConfigMenu::Instance().currentLanguageToggle.get(), nullptr);
    ToggleOf("Language0")->SetIsOn(true);
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(SettingsTest, ShowsOneFrameLaterOnTopAndTogglesAway) {
    eng::SceneObject* menu = ConfigMenu::Instance().configMenu.get();
    EXPECT_FALSE(ConfigMenu::IsShowingMenu());
    // A sibling created after the menu takes the last place, so the next check passes only if
    // showing the menu moves it to the end, where it is drawn on top.
    eng::SceneObject::Create("Later", menu->parent(), &eng::TypeOf<eng::RectTransform>());
    ConfigMenu::ToggleConfigMenu();
    EXPECT_TRUE(ConfigMenu::IsShowingMenu());
    EXPECT_EQ(menu->parent()->children().back(), menu);
    auto* group = menu->GetComponent<eng::CanvasGroup>();
    // The menu already counts as showing while it is still transparent. It becomes visible only
    // once frames have run.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    ConfigMenu::ToggleConfigMenu();
    EXPECT_FALSE(ConfigMenu::IsShowingMenu());
}

TEST_F(SettingsTest, SaveAndLoadOpenTheFileBrowserAndHide) {
    for (auto [button, mode] : {std::pair{"SectionSave", FileBrowser::FileBrowserMode::Saving},
                                std::pair{"SectionLoad", FileBrowser::FileBrowserMode::Loading}}) {
        ConfigMenu::ShowConfigMenu();
        Part(button)->GetComponent<eng::Button>()->Press();
        EXPECT_TRUE(FileBrowser::instance()->shown()) << button;
        EXPECT_EQ(FileBrowser::currentMode(), mode) << button;
        EXPECT_FALSE(ConfigMenu::IsShowingMenu()) << button;
        // The browser is closed before the next round, otherwise the check that it is shown could
        // pass on the window left from saving.
        FileBrowser::CloseBrowserDialog();
    }
}

TEST_F(SettingsTest, TheProfileButtonShowsOneUserForm) {
    Press("SectionProfile");
    eng::SceneObject* form = ConfigMenu::Instance().profileWindow.get();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->name, "UserForm");
    EXPECT_TRUE(form->activeInHierarchy());
    // The form is only hidden, not destroyed, so the second request must show the same object
    // again and not create another.
    form->SetActive(false);
    ConfigMenu::UserRequestedProfile();
    EXPECT_EQ(ConfigMenu::Instance().profileWindow.get(), form);
    EXPECT_TRUE(form->activeSelf());
}

// The sample book holds lessons of several subjects: its About panel gives their field, then the
// book's own name, in each language.
TEST_F(SettingsTest, AboutShowsTheFieldTheNameAndTheVersion) {
    FromBook("Config/AppConfig.txt");
    struct Case {
        int language;
        std::vector<std::string> lines;
    } cases[] = {{0, {"Science and Mathematics", "Sample Book", "Version: 2.91:a7"}},
                 {1, {"Ciências e Matemática", "Livro de Exemplo", "Versão: 2.91:a7"}}};
    for (const Case& c : cases) {
        // The language is set before the button is pressed, because the panel takes its texts when
        // it opens.
        GlobalSettings::languageIndex() = c.language;
        Press("SectionAbout");
        auto shown = eng::SceneObject::FindObjectsOfType<UIMHolder>(false);
        ASSERT_EQ(shown.size(), 1u);
        eng::SceneObject* about = shown[0]->gameObject();
        std::vector<std::string> texts;
        // Only filled texts of objects whose names begin with "Line" are gathered, so other labels
        // and unused lines do not disturb the comparison.
        for (auto* t : about->GetComponentsInChildren<eng::Text>(true))
            if (t->gameObject()->name.rfind("Line", 0) == 0 && !t->text.empty()) texts.push_back(t->text);
        EXPECT_EQ(texts, c.lines) << c.language;
        // The panel is destroyed at once and not at the end of a frame, so the next round finds
        // exactly one holder.
        eng::DestroyImmediate(about);
    }
}

TEST_F(SettingsTest, BackHidesTheMenu) {
    ConfigMenu::ShowConfigMenu();
    Part("SectionBackBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(ConfigMenu::IsShowingMenu());
}

}  // namespace
}  // namespace tomo::test
