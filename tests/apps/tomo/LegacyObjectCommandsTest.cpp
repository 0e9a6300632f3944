/*
 * Checks the script commands that describe a scene's objects in text: parts, objectmenu, infopanel
 * and selectable. A test builds objects by hand or from a template, passes command lines through
 * its fixture's Run to RunScript, and compares the printed lines. Waits in a script come back to
 * the fixture as frames to step, so fades and toggles started from C++ move on between two
 * reports. The last test runs no script: it calls a lesson hook directly and reads the log.
 */
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/tomo/Script.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/text/Text.h"
#include "lessons/UniqueLessonManager.h"
#include "objects/info/MOInfoPanel.h"
#include "objects/legacy/SelectableObject.h"
#include "objects/materials/MOMaterialHandler.h"
#include "objects/menus/MOMenuHorizontal.h"
#include "objects/menus/MOMenuManager.h"
#include "objects/menus/MOVerticalMenuHandler.h"
#include "shell/GlobalSettings.h"
#include "tests/objects/info/InfoFixture.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::app {
namespace {

// Scripts run against a scene built by each test, with the sample style's object-menu templates.
class LegacyCommands : public tomo::test::ShellTest {
protected:
    // The canvas template is a bare one written here, while the two menu templates are the
    // sample's own, so the tests follow the menus that a book really has. The templates must be in
    // place before a test loads or instantiates them.
    LegacyCommands() {
        Resource("Style-Default/OverlayCanvas.tpl.json",
                 R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
                     "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}]})");
        for (const char* name : {"HorizontaMOMenu", "VerticalMOMenuHolder"}) FromBook(std::string(name) + ".tpl.json");
        eng::Resources::SetRoot(resources());
    }
    void FromBook(const std::string& file) {
        const auto to = resources() / "Style-Default" / file;
        std::filesystem::create_directories(to.parent_path());
        // copy_file needs the target's folder to exist, hence the call before it. Overwriting lets
        // a template already put there by the fixture's base be replaced instead of throwing.
        std::filesystem::copy_file(eng::test::SourceDir() / "books/sample/resources/Style-Default" / file, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string Run(std::vector<std::string> lines) {
        // Emptied first, so the text returned belongs to this run alone. `failures` is overwritten
        // likewise: a check of it speaks of the last Run, not of the whole test.
        out.str("");
        ScriptContext ctx{*engine, out, [this](int n) { Frames(n); }, 1.0f / 60.0f, false};
        failures = RunScript(lines, ctx);
        return out.str();
    }
    void ExpectLine(const std::string& text, const std::string& line) {
        // The added line feed pins the end of the line, so "stack=1" doesn't pass for "stack=10".
        // The start is not pinned; leading blanks count only because the expected text includes
        // them.
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n" << text;
    }
    // Gives the object a mesh renderer with one material of its own, made for this call, so a
    // colour set on one part can't show up on another.
    static eng::Renderer* Rendered(eng::SceneObject* o, const char* shader, eng::Color c) {
        auto* r = o->AddComponent<eng::MeshRenderer>();
        auto m = std::make_shared<eng::Material>(shader);
        m->SetColor(c);
        r->sharedMaterials.push_back(m);
        return r;
    }

    std::ostringstream out;
    int failures = 0;
};

// Four children cover the forms a part can take: rendered, rendered but inactive, with a renderer
// that has no material, and without a renderer. The inactive one must still be listed and counted.
TEST_F(LegacyCommands, PartsListsEachChildWithItsShownMaterialAndStackDepth) {
    eng::SceneObject* pump = eng::SceneObject::Create("Pump");
    eng::SceneObject* mesh = eng::SceneObject::Create("Pump_mesh", pump);
    Rendered(mesh, "Legacy Shaders/Transparent/Diffuse", {1, 0.5f, 0.25f, 0.125f});
    mesh->AddComponent<MOMaterialHandler>();  // its base copy: one entry
    eng::SceneObject* cut = eng::SceneObject::Create("Pump_cutted", pump);
    Rendered(cut, "Standard", eng::Color::white);
    cut->SetActive(false);
    eng::SceneObject::Create("Label", pump)->AddComponent<eng::MeshRenderer>();
    eng::SceneObject::Create("Pivot", pump);
    GlobalSettings::languageIndex() = 1;  // pt-BR: numbers still use '.'

    // Two of the three commands are meant to fail, one for an object that doesn't exist and one
    // for lacking a name, which gives the 2 expected at the end. The good one comes first and
    // prints its list all the same.
    std::string text = Run({"parts Pump", "parts Nowhere", "parts"});
    ExpectLine(text, "parts Pump: 4 part(s)");
    // The alpha of 0.125 lies halfway between two printable values and is expected rounded up, as
    // 0.13. The queue tells the shaders apart: 3000 for the transparent one here, 2000 for
    // Standard below.
    ExpectLine(text, "  part Pump_mesh active shader=\"Legacy Shaders/Transparent/Diffuse\" "
                     "color=(1.00, 0.50, 0.25, 0.13) queue=3000 stack=1");
    ExpectLine(text, "  part Pump_cutted inactive shader=\"Standard\" color=(1.00, 1.00, 1.00, 1.00) queue=2000 stack=0");
    ExpectLine(text, "  part Label active material=none stack=0");
    ExpectLine(text, "  part Pivot active renderer=none");
    EXPECT_NE(text.find("no object 'Nowhere'"), std::string::npos);
    EXPECT_EQ(failures, 2);
}

// Follows one menu from never shown through open and half faded to hidden, with a second holder
// beside it that is never touched. The second one's line must stay the same while the first
// changes, so the report can't mix up the two.
TEST_F(LegacyCommands, ObjectMenuReportsEachHolderItsFadeAndItsOpenSubmenu) {
    EXPECT_NE(Run({"objectmenu"}).find("objectmenu: no object menus in this scene\n"), std::string::npos);
    eng::SceneObject* pump = eng::SceneObject::Create("Pump");
    auto* manager = pump->AddComponent<MOMenuManager>();
    auto tmpl = eng::Resources::LoadTemplate("Style-Default/HorizontaMOMenu");
    // The template is dereferenced on the next line, so the test has to stop here if it wasn't
    // found.
    ASSERT_TRUE(tmpl);
    eng::SceneObject* submenuGo = eng::Instantiate(*tmpl);
    // The report is expected to call this submenu "Pump - ObjectMenu(1)", so the name given here
    // is not the final one; a check for the bare name in quotes would fail.
    submenuGo->name = "Pump - ObjectMenu";
    auto* submenu = submenuGo->GetComponent<MOMenuHorizontal>();
    ASSERT_NE(submenu, nullptr);
    submenu->SetManager(manager);
    manager->AddMenu(submenu);
    eng::SceneObject::Create("Valve")->AddComponent<MOMenuManager>()->InitializeMenus();

    std::string text = Run({"objectmenu"});
    ExpectLine(text, "objectmenu Pump Menus hidden alpha=1.00 list=closed open=none");  // never faded yet
    ExpectLine(text, "objectmenu Valve Menus hidden alpha=1.00 list=closed open=none");
    // Three things are opened one after another: the holder, its list of submenus, and the
    // submenu's buttons. The line after the wait shows all three, as shown, list=open and open=
    // with the submenu's name.
    manager->ToggleMenusShowing(true);
    auto* handler = pump->GetComponent<MOVerticalMenuHandler>();
    handler->ShowSubmenus(true);
    submenu->ToggleButtonsShowing(true);
    text = Run({"wait frames 30", "objectmenu"});
    ExpectLine(text, "objectmenu Pump Menus shown alpha=1.00 list=open open=\"Pump - ObjectMenu(1)\"");
    ExpectLine(text, "objectmenu Valve Menus hidden alpha=1.00 list=closed open=none");
    // Hiding the holder is the one call made, yet the last line expects the list closed and no
    // submenu open. After 8 frames the holder still counts as shown with an alpha below 1; after
    // 30 more it is hidden at 0.00.
    manager->ToggleMenusShowing(false);
    text = Run({"wait frames 8", "objectmenu", "wait frames 30", "objectmenu"});
    EXPECT_NE(text.find("objectmenu Pump Menus shown alpha=0."), std::string::npos) << text;  // fading out
    ExpectLine(text, "objectmenu Pump Menus hidden alpha=0.00 list=closed open=none");
    EXPECT_EQ(failures, 0);
}

// A window laid out as the information window's template is, filled by hand.
TEST_F(LegacyCommands, InfoPanelReadsTheWindowTitleAndShownRowsByName) {
    EXPECT_NE(Run({"infopanel"}).find("infopanel: no information window in this scene\n"), std::string::npos);
    // Rows are told apart by their names and, for the two called PumpBtnInfo, by what they hold:
    // the one with a Button is a button, the one with just a picture below it an image. Inactive
    // rows are skipped and take no number, so "Extra", the eighth child, is row 6.
    const char* window = R"({"name": "MOInfoWindow", "children": [
        {"name": "TitleText", "components": [{"type": "Text", "text": "Bomba"}]},
        {"name": "ContentHolder", "children": [
          {"name": "PumpTextInfo", "components": [{"type": "Text", "text": "Uma bomba"}]},
          {"name": "Blank"},
          {"name": "PumpBtnInfo", "components": [{"type": "Button"}],
           "children": [{"name": "Label", "components": [{"type": "Text", "text": "Girar"}]}]},
          {"name": "PumpBtnInfo", "children": [{"name": "Picture", "components": [{"type": "Image"}]}]},
          {"name": "PumpSliderInfo"},
          {"name": "PumpCheckInfo", "active": false},
          {"name": "ValveTextInfo", "active": false},
          {"name": "Extra"}]}]})";
    eng::SceneObject* w = eng::Instantiate(eng::Template{"window", eng::Json::parse(window)});
    std::string text = Run({"infopanel"});
    ExpectLine(text, "infopanel shown title=\"Bomba\"");
    ExpectLine(text, "  row 1 text text=\"Uma bomba\"");
    ExpectLine(text, "  row 2 blank");
    ExpectLine(text, "  row 3 button text=\"Girar\"");
    ExpectLine(text, "  row 4 image");
    ExpectLine(text, "  row 5 slider");
    ExpectLine(text, "  row 6 other (Extra)");
    // Two of the eight children are inactive, so a seventh row would mean that a hidden one was
    // counted.
    EXPECT_EQ(text.find("row 7"), std::string::npos);
    // A hidden window is still found and still tells its title, which sets it apart from the scene
    // without a window at the start of the test.
    w->SetActive(false);
    ExpectLine(Run({"infopanel"}), "infopanel hidden title=\"Bomba\"");
}

// The id is put together from the object's name, its position and its parent's name: Box, p(1.0,
// 2.0, 3.0) and Table give "Boxp(1.0, 2.0, 3.0)Table". The language is set to one that writes
// decimals with a comma, and the id must keep the point.
TEST_F(LegacyCommands, SelectablePrintsTheUniqueIdAndFlags) {
    GlobalSettings::languageIndex() = 1;
    eng::SceneObject* table = eng::SceneObject::Create("Table", eng::SceneObject::Create("SceneObjects"));
    eng::SceneObject* box = eng::SceneObject::Create("Box", table);
    box->transform()->SetPosition({1, 2, 3});
    auto* s = box->AddComponent<SelectableObject>();
    s->canAlpha = true;
    s->SetTransparent(true);
    eng::SceneObject::Create("Plain");
    // The first object is given by its path from the root, the second by its bare name. "Plain"
    // exists but lacks the component, so it accounts for the one failure.
    std::string text = Run({"selectable SceneObjects/Table/Box", "selectable Plain"});
    ExpectLine(text, "selectable SceneObjects/Table/Box id=\"Boxp(1.0, 2.0, 3.0)Table\" highlighted=no transparent=yes detail=no");
    EXPECT_NE(text.find("'Plain' has no SelectableObject"), std::string::npos);
    EXPECT_EQ(failures, 1);
}

// A model object's real panel shown in the window: the rows carry the ids of their lines.
class LegacyInfoCommands : public tomo::test::InfoTest {
protected:
    // These templates are needed because the panel here builds its own window, unlike the
    // hand-written one above. This fixture's FromBook takes the path with its folder, not the file
    // name alone.
    LegacyInfoCommands() {
        for (const char* name : {"SingleButtonMOMenu", "VerticalMOMenuHolder", "HorizontaMOMenu", "MOMenuButton"})
            FromBook("Style-Default/" + std::string(name) + ".tpl.json");
    }
    std::string Run(std::vector<std::string> lines) {
        std::ostringstream out;
        ScriptContext ctx{*engine, out, [this](int n) { Frames(n); }, 1.0f / 60.0f, false};
        // No command in these scripts is meant to fail, so the check sits here and the tests
        // needn't repeat it.
        EXPECT_EQ(RunScript(lines, ctx), 0);
        return out.str();
    }
};

TEST_F(LegacyInfoCommands, TheShownPanelsRowsCarryTheirLineIds) {
    // Five lines make five rows. The name after the colon is the row's id, as in [Text:intro]; the
    // plain line "Sem id" becomes a text row without one, and [Blank] has none to show.
    Texts("Pump", "Bomba", "[Text:intro]Uma bomba\n[Blank]\n[Button:spin][Title:Girar]\nSem id\n[Slider:speed][Init:0.5]");
    // The objectID is the same "Pump" under which the texts were registered above, and it is set
    // through the configuring function, before the frame that runs next.
    auto* panel = eng::test::AddConfigured<MOInfoPanel>(*eng::SceneObject::Create("Pump"),
                                                        [](MOInfoPanel& p) { p.objectID = "Pump"; });
    Frames(1);
    panel->ToggleInfoPanel(true);
    std::string text = Run({"infopanel"});
    for (const char* line : {"infopanel shown title=\"Bomba\"", "  row 1 text id=intro text=\"Uma bomba\"", "  row 2 blank",
                             "  row 3 button id=spin text=\"Girar\"", "  row 4 text text=\"Sem id\"",
                             "  row 5 slider id=speed"})
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\nin:\n" << text;
    // Once the panel is hidden, the title is still reported but the rows are not.
    panel->ToggleInfoPanel(false);
    text = Run({"infopanel"});
    EXPECT_NE(text.find("infopanel hidden title=\"Bomba\"\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("row 1"), std::string::npos) << text;
}

// The sample hook is made by its registered name, as a scene file names it.
TEST_F(LegacyCommands, TheSampleLessonHookLogsActionsAndCutViews) {
    // Looking the type up by name keeps this test free of the hook's own header. Both pointers are
    // checked with ASSERT because they are dereferenced right after.
    const eng::TypeInfo* type = eng::Registry::Find("SampleLessonHook");
    ASSERT_NE(type, nullptr);
    // The hook is put on an object with the manager's own name, and Instance() must then return it
    // through the base class, which is how the rest of the test reaches it.
    eng::SceneObject::Create(UniqueLessonManager::objectName)->AddComponent(*type);
    UniqueLessonManager* hook = UniqueLessonManager::Instance();
    ASSERT_NE(hook, nullptr);
    hook->ExecuteUniqueAction("open-lid");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "lesson hook: action open-lid"));
    auto* engineGo = eng::SceneObject::Create("Engine");
    auto* s = engineGo->AddComponent<SelectableObject>();
    // Detail is allowed first, then switched on and off, and each change must reach the hook with
    // the object's name and the new state.
    s->canShowDetail = true;
    s->ShowDetail(true);
    s->ShowDetail(false);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "lesson hook: cross section Engine shown"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "lesson hook: cross section Engine hidden"));
}

}  // namespace
}  // namespace tomo::app
