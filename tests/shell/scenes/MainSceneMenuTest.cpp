// The main scene menu: panels by scene count, indexes, loads behind the loading panel, the step
// setter, one load per visit and the scroll position kept across visits.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Layout.h"
#include "lessons/StepSetter.h"
#include "lessons/TrackManager.h"
#include "panels/widgets/scroll/UIGridCellSizeController.h"
#include "shell/CoroutineHelper.h"
#include "shell/scenes/MainSceneSelectorGUI.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

// Sets up the scene's track when it starts, as a lesson scene's interface does.
class MenuTestTrackStarter : public eng::Behaviour {
    TOMO_COMPONENT(MenuTestTrackStarter)

protected:
    // Open() places this component in each scene other than "Menu", so entering such a scene
    // builds a track. The step test depends on this, because a step can only be selected once a
    // track exists.
    void Start() override { TrackManager::SetupTrack(); }
};
// The scenes are JSON documents that name their components by type string, so the class has to be
// registered under its name before a test opens a scene.
TOMO_REGISTER(MenuTestTrackStarter, eng::Behaviour)

namespace {

// One template serves the index header, lesson, part, step and page break rows. It has no Button,
// so pressing a row in a test relies on one being added when the index is built.
const char* kRow = R"({"name": "R", "transform": {"type": "RectTransform"},
    "components": [{"type": "Text"}, {"type": "CopyFontSize"}]})";

// A menu with a scroll view 1000 wide whose grid is anchored at its left edge.
std::string MenuTemplate(bool withScroll) {
    // The fragment starts with a comma because it is appended after the Image entry of the
    // components array. The empty string leaves that array valid with the Image alone.
    std::string scroll = withScroll ? R"(, {"type": "ScrollRect", "horizontal": true, "vertical": false,
        "movementType": "Unrestricted", "inertia": false, "content": {"ref": "SectionsHolder/Content", "component": "RectTransform"}})"
                                    : "";
    // Repeated names and odd sizes here are deliberate inputs. The four reference widths 1000,
    // 500, 333 and 250 differ, so a cell size tells which reference was picked. The two
    // FontSizeRef heights, 20 and 30, do the same for the row font size. ScenePrefab is inactive,
    // so an active panel must have been switched on after it was made from the prefab.
    return R"({"name": "Menu", "transform": {"type": "RectTransform", "sizeDelta": [1200, 800]}, "children": [
      {"name": "AppTitle", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
      {"name": "SectionsHolder", "transform": {"type": "RectTransform", "sizeDelta": [1000, 600]},
       "components": [{"type": "Image"})" + scroll + R"(], "children": [
        {"name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                          "pivot": [0, 0.5], "sizeDelta": [0, 0]},
         "components": [{"type": "GridLayoutGroup", "constraint": "FixedRowCount", "constraintCount": 1},
                        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"},
                        {"type": "UIGridCellSizeController"}]}]},
      {"name": "SinglePanelRefSize", "transform": {"type": "RectTransform", "sizeDelta": [1000, 500]}},
      {"name": "TwoPanelRefSize", "transform": {"type": "RectTransform", "sizeDelta": [500, 500]}},
      {"name": "ThreePanelRefSize", "transform": {"type": "RectTransform", "sizeDelta": [333, 500]}},
      {"name": "ManyPanelRefSize", "transform": {"type": "RectTransform", "sizeDelta": [250, 500]}},
      {"name": "TutorialBtn", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "QuitBtn", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "ScenePrefab", "active": false, "transform": {"type": "RectTransform"},
       "components": [{"type": "Button"}], "children": [
        {"name": "Background", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
        {"name": "Icon", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
        {"name": "Title", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
        {"name": "IndexArea", "transform": {"type": "RectTransform"}, "children": [
          {"name": "FontSizeRef", "transform": {"type": "RectTransform", "sizeDelta": [10, 20]}},
          {"name": "IndexContentHolder", "transform": {"type": "RectTransform"},
           "components": [{"type": "VerticalLayoutGroup"}]},
          {"name": "FontSizeRef", "transform": {"type": "RectTransform", "sizeDelta": [10, 30]}}]}]}]})";
}

// Builds a translation file with one Portuguese text for each id. Ids and texts go in unescaped,
// so they must not contain characters such as & or <, which would break the XML.
std::string Messages(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string xml = "<messages v=\"1\">";
    for (auto& [id, text] : texts)
        xml += "<message id=\"" + id + "\"><language type=\"PT\">" + text + "</language></message>";
    return xml + "</messages>";
}

// The constructor writes a complete set of templates, translations, tracks and icons. A test may
// then overwrite single files, but has to do so before Open(), which is where the menu is loaded
// and started.
class MainMenu : public ShellTest {
protected:
    MainMenu() {
        Style("OverlayCanvas", R"({"name": "C", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]})");
        Style("EventSystem", R"({"name": "E", "components": [{"type": "EventSystem"}]})");
        Style("MainSceneSelector", MenuTemplate(true));
        // Both children share the name LoadingPerc, so the loading test can check that the second
        // one is the text that receives the percentage.
        Style("LoadingScenePanel", R"({"name": "L", "transform": {"type": "RectTransform"}, "children": [
            {"name": "LoadingPerc", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
            {"name": "LoadingPerc", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]})");
        for (const char* name : {"ContentIndexHeader", "ContentIndexLesson", "ContentIndexPart", "ContentIndexStep", "PageBreak"})
            Style(name, kRow);
        Resource("Config/AppConfig.txt", "Demo");
        Resource("Translation/AppNames.xml", Messages({{"DISPLAY_Demo", "Demo Book"}}));
        Resource("Translation/SceneNames.xml", Messages({{"A", "Scene A"}}));
        // The text of a2 holds bracket and brace markup on purpose: it has to reach its row as
        // plain text and must not be read as a further index row.
        Resource("Translation/TrackNamesA.xml",
                 Messages({{"L1", "Lesson"}, {"P1", "Part"}, {"a1", "First"}, {"a2", "[IndexStep]x[/IndexStep]{b}"}}));
        // Tabs give the nesting: lesson L1 holds part P1, which holds the steps a1 and a2. Only
        // default_A is defined, so a panel for B has no track to list.
        Resource("Tracks/DefaultSDs.txt", "//v=1\n#default_A\nL1\n\tP1\n\t\ta1\n\t\ta2\n");
        std::filesystem::create_directories(resources() / "MainIcons");
        // Only scene A receives an icon file, so the panel of B shows what happens when the icon
        // is absent.
        std::filesystem::copy_file(eng::test::SourceDir() / "books/sample/resources/MainIcons/SolarSystem.png",
                                   resources() / "MainIcons/A.png");
        eng::Resources::SetRoot(resources());
        // Records each scene as it finishes loading, the menu included. A test interested only in
        // later loads has to clear the list after Open().
        eng::SceneManager::AddSceneLoaded([this](const eng::Scene& s) { loads.push_back(s.name()); });
    }
    ~MainMenu() override {
        // The platform is shared state that one test changes to a phone, so it is set back here
        // before the next test runs.
        eng::SystemInfo::platform() = "LinuxPlayer";
    }
    void Style(const std::string& name, const std::string& json) { Resource("Style-Default/" + name + ".tpl.json", json); }

    // Builds the list `build` ("Menu" listing `scenes`, the others lesson scenes), opens the menu
    // and starts it.
    MainSceneSelectorGUI* Open(const std::vector<std::string>& scenes, const std::string& styleToUse = "",
                               const std::vector<std::string>& build = {"Menu", "A", "B"}) {
        // Created as an array rather than filled from nothing, so that a menu without scenes still
        // receives an empty list.
        eng::Json list = eng::Json::array();
        for (auto& s : scenes) list.push_back(s);
        eng::Json menu = {{"type", "MainSceneSelectorGUI"}, {"scenes", list}, {"styleToUse", styleToUse}};
        eng::Json menuScene = {{"objects", {{{"name", "MainMenu"}, {"components", {menu}}}}}};
        eng::Json lessonScene = {{"objects", {{{"name", "Starter"}, {"components", {{{"type", "MenuTestTrackStarter"}}}}}}}};
        // The callback captures by copy because it is called again after Open() has returned,
        // whenever a test reloads the menu or enters a lesson scene. Any name but "Menu" gets the
        // lesson document, so the build list alone decides which scenes exist.
        eng::SceneManager::SetBuildList(build, [=](const std::string& name, eng::Json& doc, std::string& file) {
            doc = name == "Menu" ? menuScene : lessonScene;
            file = name + ".json";
            return true;
        });
        return Reopen();
    }
    // Loads the menu scene and runs its start.
    MainSceneSelectorGUI* Reopen() {
        // The new load replaces the previous menu, so pointers a test took from the old one must
        // be fetched again. The two frames let the components of the new scene run their Start.
        eng::SceneManager::LoadScene("Menu");
        Frames(2);
        return eng::SceneObject::FindObjectOfType<MainSceneSelectorGUI>();
    }
    static eng::SceneObject* Panel(const std::string& scene) {
        // Searches inactive objects too, so a null result means that no such panel was built, not
        // merely that it is hidden.
        return eng::SceneObject::FindIncludingInactive(scene + "Panel");
    }
    static eng::SceneObject* IndexHolder(const std::string& scene) {
        // Dereferences the panel without a check, so it may only be called for a scene whose panel
        // exists.
        return Panel(scene)->FindDescendant("IndexContentHolder", true);
    }
    static void Press(eng::SceneObject* o) {
        // A failed ASSERT leaves only this helper. The calling test carries on, but the null
        // object is not dereferenced.
        ASSERT_NE(o, nullptr);
        o->GetComponent<eng::Button>()->Press();
    }
    static eng::SceneObject* StepRow(const std::string& scene, const std::string& id) {
        return IndexHolder(scene)->FindChild("ContentIndexStep:" + id);
    }
    int Lines(std::string_view text) const {
        int n = 0;
        // Compares the whole text of an entry, so the result is an exact count of one message and
        // not of messages that contain it.
        for (const auto& e : log.entries()) n += e.text == text;
        return n;
    }
    std::string Active() const { return eng::SceneManager::GetActiveScene().name(); }
    std::vector<std::string> loads;
};

// Runs the menu with 0, 1, 2, 3 and 7 scenes in one engine, reopening it each time. The scene
// names are not in the build list, which shows that panels are made from the menu's own list.
TEST_F(MainMenu, PanelsColoursAndCellSizeFollowTheSceneCount) {
    struct Case {
        int scenes;
        const char* reference;  // null: none set
        std::vector<int> colours;
    };
    // The colours repeat after five panels: with seven scenes, panel 5 takes colour 0 again and
    // panel 6 takes colour 1. Seven scenes also stand for the case beyond three, which uses the
    // shared "many" size.
    const Case cases[] = {{0, nullptr, {}},
                          {1, "SinglePanelRefSize", {0}},
                          {2, "TwoPanelRefSize", {0, 1}},
                          {3, "ThreePanelRefSize", {0, 1, 2}},
                          {7, "ManyPanelRefSize", {0, 1, 2, 3, 4, 0, 1}}};
    const auto palette = MainSceneSelectorGUI::DefaultBackgroundColors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenes);
        std::vector<std::string> names;
        for (int i = 0; i < c.scenes; ++i) names.push_back("S" + std::to_string(i));
        MainSceneSelectorGUI* menu = Open(names);
        ASSERT_NE(menu, nullptr);
        eng::SceneObject* content = menu->scenesHolder.get();
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(content->childCount(), c.scenes);
        for (int i = 0; i < c.scenes; ++i) {
            eng::SceneObject* panel = content->GetChild(i);
            EXPECT_EQ(panel->name, names[i] + "Panel");
            EXPECT_TRUE(panel->activeInHierarchy());
            EXPECT_EQ(panel->FindChild("Background")->GetComponent<eng::Image>()->color, palette[c.colours[i]]);
        }
        auto* controller = content->GetComponent<UIGridCellSizeController>();
        // Without scenes the controller is left with no reference and reports that it disables
        // itself, so there is no cell size to compare.
        if (!c.reference) {
            EXPECT_FALSE(controller->gridElementRef);
            EXPECT_TRUE(log.Contains("No reference element set to grid cell size controller. Disabling self."));
            continue;
        }
        // The expected size is read from the reference's own rectangle, so the check still holds
        // if the sizes in the template change.
        auto* ref = static_cast<eng::RectTransform*>(menu->myUI->FindChild(c.reference)->transform());
        EXPECT_EQ(controller->gridElementRef.get(), ref);
        EXPECT_EQ(content->GetComponent<eng::GridLayoutGroup>()->cellSize, ref->rect().size());
    }
    // The loop compares panels with the palette itself and would not notice a changed palette, so
    // one entry is pinned by value.
    EXPECT_EQ(palette[3], (eng::Color{201 / 255.0f, 0, 66 / 255.0f, 0.7f}));
}

TEST_F(MainMenu, ThePanelShowsIconTitleAndTheIndexOfTheDefaultTrack) {
    MainSceneSelectorGUI* menu = Open({"A", "B"});
    eng::SceneObject* ui = menu->myUI.get();
    EXPECT_EQ(ui->name, "MainSceneSelector");
    EXPECT_EQ(ui->transform()->parent()->gameObject()->name, "OverlayCanvas");
    // Index 0 puts the menu before all its siblings in the canvas, so a loading screen added to
    // the same canvas comes after it.
    EXPECT_EQ(ui->GetSiblingIndex(), 0);
    EXPECT_EQ(ui->FindChild("AppTitle")->GetComponent<eng::Text>()->text, "Demo Book");
    // The prefab remains in the menu as an inactive pattern; the visible panels are separate
    // objects named after their scenes.
    EXPECT_FALSE(menu->scenePrefab->activeSelf());

    EXPECT_EQ(Panel("A")->FindChild("Title")->GetComponent<eng::Text>()->text, "Scene A");
    EXPECT_EQ(Panel("A")->FindChild("Icon")->GetComponent<eng::Image>()->sprite, "MainIcons/A");
    // B has neither icon file, translated name nor track. Each gap leaves its part of the panel
    // empty, and the panel is still built.
    EXPECT_EQ(Panel("B")->FindChild("Icon")->GetComponent<eng::Image>()->sprite, "");
    EXPECT_EQ(Panel("B")->FindChild("Title")->GetComponent<eng::Text>()->text, "");
    EXPECT_EQ(IndexHolder("B")->childCount(), 0);  // no default track
    EXPECT_TRUE(log.Contains("No track default_B"));

    // Header, page break, lesson, part and two steps; a name cannot add rows.
    eng::SceneObject* index = IndexHolder("A");
    ASSERT_EQ(index->childCount(), 6);
    eng::SceneObject* trap = StepRow("A", "a2");
    ASSERT_NE(trap, nullptr);
    // The brackets and braces come through unchanged, and the row text ends with a line break that
    // is not part of the translation.
    EXPECT_EQ(trap->GetComponent<eng::Text>()->text, "[IndexStep]x[/IndexStep]{b}\n");
    // The last reference among the holder's siblings sets the rows' size.
    EXPECT_EQ(StepRow("A", "a1")->GetComponent<eng::Text>()->text, "First\n");
    EXPECT_EQ(StepRow("A", "a1")->GetComponent<eng::Text>()->fontSize, 30);
}

TEST_F(MainMenu, APanelLoadsItsSceneBehindTheLoadingPanelWithItsPercentage) {
    MainSceneSelectorGUI* menu = Open({"A"});
    Press(Panel("A"));
    // The request is noted and the loading screen is in place as soon as the button is pressed: no
    // frame runs between the press and these checks.
    EXPECT_EQ(menu->requestedScene(), "A");
    eng::SceneObject* screen = eng::SceneObject::Find("OverlayCanvas/LoadingScreen");
    ASSERT_NE(screen, nullptr);
    // The last "LoadingPerc" of the panel shows the percentage.
    EXPECT_EQ(menu->loadingPerc.get(), screen->GetChild(1)->GetComponent<eng::Text>());

    // The text as each frame leaves it, before a scene change replaces the menu.
    std::vector<std::string> shown;
    eng::Ref<eng::Text> text = menu->loadingPerc;
    // The hook stores a text only when it differs from the last one, so a percentage that stays
    // for several frames appears once. The reference turns empty when the menu is destroyed, which
    // stops the reading at the scene change.
    int hook = engine->AddPhaseHook(eng::Phase::EndOfFrame, [&] {
        if (text && (shown.empty() || shown.back() != text->text)) shown.push_back(text->text);
    });
    // Until the load begins two frames later, a pending operation at 0.456 stands in for it.
    eng::AsyncOperation pending;
    // 0.456 would round to 46 percent, so the expected "45%" also shows that the fraction is cut
    // off.
    pending.SetProgress(0.456f);
    menu->async = pending;
    // Stops at the frame in which the scene changes; the limit of eight frames makes a load that
    // never ends fail instead of hang.
    for (int i = 0; i < 8 && Active() == "Menu"; ++i) Frames(1);
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    engine->RemovePhaseHook(hook);
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(shown, (std::vector<std::string>{"45%", "90%"}));
    EXPECT_EQ(loads, (std::vector<std::string>{"Menu", "A"}));
}

TEST_F(MainMenu, AStepOfAnIndexLoadsTheSceneAndThenSelectsThatStep) {
    Open({"A"});
    // Lesson and part rows do nothing.
    Press(IndexHolder("A")->GetChild(2));
    // Children 0 and 1 are the header and the page break, so 2 is the lesson row and 3 the part
    // row. Had either started a step request, a setter object would now exist.
    Press(IndexHolder("A")->GetChild(3));
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive(StartSceneAtParticularStep::objectName), nullptr);

    Press(StepRow("A", "a2"));
    auto* setterObject = eng::SceneObject::FindIncludingInactive(StartSceneAtParticularStep::objectName);
    ASSERT_NE(setterObject, nullptr);  // made before the load begins
    auto* setter = setterObject->GetComponent<StartSceneAtParticularStep>();
    // The setter carries the target scene and step id across the load, because the menu that took
    // the click is gone by the time the step can be selected.
    EXPECT_EQ(setter->scene, "A");
    EXPECT_EQ(setter->stepName, "a2");
    // Selection happens some frames after the load, once the lesson scene has set up its track, so
    // the loop waits for it up to 60 frames. The target a2 is the second step, so a track merely
    // standing at its first step would not pass.
    for (int i = 0; i < 60 && !(TrackManager::GetSelectedStep() && TrackManager::GetSelectedStep()->Id() == "a2"); ++i)
        Frames(1);
    EXPECT_EQ(Active(), "A");
    ASSERT_NE(TrackManager::GetSelectedStep(), nullptr);
    EXPECT_EQ(TrackManager::GetSelectedStep()->Id(), "a2");
}

// Each case makes two requests one frame apart and expects that only the first takes effect,
// whichever mix of panel and step clicks is used.
TEST_F(MainMenu, OnlyTheFirstRequestOfAVisitLoads) {
    struct Case {
        const char* name;
        bool firstIsStep;
        bool secondIsStep;
        const char* secondScene;
    };
    const Case cases[] = {{"double click", false, false, "A"},
                          {"another panel", false, false, "B"},
                          {"panel then step", false, true, "A"},
                          {"step then panel", true, false, "B"},
                          {"two steps", true, true, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneSelectorGUI* menu = Open({"A", "B"});
        // Drops the load of the menu itself and those of the previous case, leaving only what the
        // two requests cause.
        loads.clear();
        auto click = [&](bool step, const std::string& scene) {
            // Step requests call the menu directly with the command text "selectStep:" and the
            // step id, while panel requests go through the real button.
            if (step) menu->LoadSceneThroughIndex(scene, "selectStep:a1");
            else Press(Panel(scene));
        };
        click(c.firstIsStep, "A");
        // One frame is too few for the load to begin, so the second request still meets the old
        // menu while the first is waiting.
        Frames(1);
        click(c.secondIsStep, c.secondScene);
        for (int i = 0; i < 8; ++i) Frames(1);
        EXPECT_EQ(loads, std::vector<std::string>{"A"});
        auto setters = eng::SceneObject::FindObjectsOfType<StartSceneAtParticularStep>();
        // A setter may exist only if the first request was for a step. In "panel then step" the
        // ignored second request must leave none, and in "two steps" there must be one, not two.
        EXPECT_EQ(setters.size(), c.firstIsStep ? 1u : 0u);
        // Setters survive the scene change, so each case removes its own; otherwise the next case
        // would count it too.
        for (auto* s : setters) eng::DestroyImmediate(s->gameObject());
    }
}

TEST_F(MainMenu, TheScrollPositionIsKeptForTheProcessAndAppliedFiveFramesAfterStart) {
    // Seven cells of 250 take at least 1750, well over the view's 1000, so there is room to scroll
    // and 0.5 is a real position.
    MainSceneSelectorGUI* menu = Open({"S0", "S1", "S2", "S3", "S4", "S5", "S6"});
    auto* scroll = menu->sectionsHolder->GetComponent<eng::ScrollRect>();
    Frames(1);  // the grid has its cells
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);
    menu->LoadSceneRequested("B");
    // The position is stored at the moment a load is requested, with no frame in between. It is
    // static, so it outlives the menu that stored it.
    EXPECT_NEAR(MainSceneSelectorGUI::horizontalSliderNormalizedPosition(), 0.5f, 1e-4);

    menu = Reopen();
    scroll = menu->sectionsHolder->GetComponent<eng::ScrollRect>();
    // Reopen() has already run the start, so these four frames must leave the strip at its
    // beginning and the fifth must move it. Changing the delay in the menu means changing both
    // counts.
    Frames(4);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4);
    Frames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);

    // Key 0 applies the kept position again.
    scroll->SetHorizontalNormalizedPosition(1);
    // The strip was just moved to 1, so its return to 0.5 shows the effect of the key and not a
    // leftover of the first restore.
    eng::Input::Feed().KeyDown("0");
    eng::Input::Feed().NextFrame();
    Frames(1);
    EXPECT_TRUE(log.Contains("setting 0.5"));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);
}

// When content and view are equally wide, the scrollable length is 0, and a normalized position
// computed by dividing by it would not be a number. The stored value and the restored position
// must stay finite.
TEST_F(MainMenu, AStripExactlyAsWideAsItsViewGivesDefinedPositions) {
    // One panel of the single reference's width fills the 1000-wide view exactly.
    MainSceneSelectorGUI* menu = Open({"S0"});
    Frames(1);
    auto* scroll = menu->sectionsHolder->GetComponent<eng::ScrollRect>();
    auto* content = static_cast<eng::RectTransform*>(menu->scenesHolder->transform());
    // Confirms the premise of the test: if template sizes change and the widths differ, it stops
    // here instead of passing without testing anything.
    ASSERT_FLOAT_EQ(content->rect().width, scroll->viewBounds().width);
    menu->LoadSceneRequested("B");
    const float stored = MainSceneSelectorGUI::horizontalSliderNormalizedPosition();
    EXPECT_TRUE(std::isfinite(stored));
    EXPECT_GE(stored, 0.0f);
    EXPECT_LE(stored, 1.0f);
    menu = Reopen();
    // Six frames reach past the fifth one, in which the stored position is applied, so the checks
    // below see the result of the restore.
    Frames(6);
    content = static_cast<eng::RectTransform*>(menu->scenesHolder->transform());
    EXPECT_TRUE(std::isfinite(content->anchoredPosition().x));
    EXPECT_TRUE(std::isfinite(menu->sectionsHolder->GetComponent<eng::ScrollRect>()->horizontalNormalizedPosition()));
}

TEST_F(MainMenu, WithoutAScrollViewThePositionIsNeitherRestoredNorStored) {
    // Overwrites the fixture's template with one that has no ScrollRect; this must come before
    // Open(), which reads it.
    Style("MainSceneSelector", MenuTemplate(false));
    // Sets a recognisable value first, so that the last check can tell an untouched position from
    // one reset to 0.
    MainSceneSelectorGUI::horizontalSliderNormalizedPosition() = 0.25f;
    MainSceneSelectorGUI* menu = Open({"A"});
    // The message appears once when the menu starts and tries to restore, and a second time when a
    // load is requested and the position should be stored.
    EXPECT_EQ(Lines("Error! ScrollRect not found in SectionsHolder."), 1);
    menu->LoadSceneRequested("A");
    EXPECT_EQ(Lines("Error! ScrollRect not found in SectionsHolder."), 2);
    EXPECT_FLOAT_EQ(MainSceneSelectorGUI::horizontalSliderNormalizedPosition(), 0.25f);
}

TEST_F(MainMenu, ButtonsQuitAndAskForTheTutorial) {
    // Must be set before the menu opens, because the visibility of the quit button is settled by
    // the time Open() returns.
    eng::SystemInfo::platform() = "IPhonePlayer";
    MainSceneSelectorGUI* menu = Open({"A"});
    eng::SceneObject* quit = menu->myUI->FindChild("QuitBtn");
    EXPECT_FALSE(quit->activeSelf());
    // Only the button is hidden on this platform; a direct call still goes through and is logged.
    menu->QuitRequested();
    EXPECT_TRUE(log.Contains("Quitting app"));
}

TEST_F(MainMenu, TheTutorialButtonShowsOnlyInABookWithATutorialSceneAndLoadsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> build;
        bool shown;
    };
    // The two build lists differ only in their last scene, so the presence of a scene named
    // "Tutorial" decides whether the button shows. The menu's own list is the same in both cases.
    const Case cases[] = {{"no Tutorial scene", {"Menu", "A", "B"}, false},
                          {"a Tutorial scene", {"Menu", "A", "Tutorial"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneSelectorGUI* menu = Open({"A"}, "", c.build);
        eng::SceneObject* button = menu->myUI->FindChild("TutorialBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->activeInHierarchy(), c.shown);
        if (!c.shown) continue;
        loads.clear();
        Press(button);
        // The tutorial takes the same path as a panel: the request is noted at once and the load
        // follows some frames later.
        EXPECT_EQ(menu->requestedScene(), "Tutorial");
        for (int i = 0; i < 8 && Active() == "Menu"; ++i) Frames(1);
        EXPECT_EQ(Active(), "Tutorial");
        EXPECT_EQ(loads, std::vector<std::string>{"Tutorial"});
    }
}

TEST_F(MainMenu, ANamedStyleFolderIsUsedWithoutFallback) {
    // This template has a title and nothing else, so the test also shows that the menu starts
    // without a sections holder, reference sizes or buttons.
    Resource("Style-Other/MainSceneSelector.tpl.json", R"({"name": "Other", "transform": {"type": "RectTransform"},
        "children": [{"name": "AppTitle", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]})");
    MainSceneSelectorGUI* menu = Open({}, "Other");
    ASSERT_TRUE(menu->myUI);
    EXPECT_EQ(menu->myUI->FindChild("AppTitle")->GetComponent<eng::Text>()->text, "Demo Book");
    EXPECT_FALSE(menu->sectionsHolder);

    menu = Open({"A"}, "Absent");  // the default style's template is not taken
    // Without a template no interface is built at all: an error names the missing template and
    // style, and the listed scene gets no panel.
    EXPECT_FALSE(menu->myUI);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Missing template of the main scene menu: MainSceneSelector of the style Absent"));
    EXPECT_EQ(Panel("A"), nullptr);
}

// Needs no engine or fixture, as the text depends on the progress alone. Truncation keeps 0.999 at
// "99%", so "100%" appears only when progress reaches 1.
TEST(MainMenuText, PercentageIsTruncated) {
    const std::pair<float, const char*> cases[] = {{0, "0%"}, {0.456f, "45%"}, {0.9f, "90%"}, {0.999f, "99%"}, {1, "100%"}};
    for (auto [progress, text] : cases) EXPECT_EQ(MainSceneSelectorGUI::PercentText(progress), text) << progress;
}

}  // namespace
}  // namespace tomo::test
