/*
 * Checks a behaviour that switches between sets of visible objects and moves the camera's
 * selection along with them. The fixture builds two modes that share one object, and the tests run
 * a frame so that the first mode is applied, then switch by index or by clicking the menu buttons.
 * Results are read from the objects' active flags and from the selections recorded by the camera.
 * One test loads the modes from a template file instead, to check which fields are read and saved.
 */
#include <map>

#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "objects/behaviours/MOViewMode.h"
#include "objects/menus/MOMenuButton.h"
#include "shell/interface/StyleManager.h"
#include "tests/objects/behaviours/BehaviourFixture.h"

namespace tomo::test {
namespace {

// Two modes: mode 0 shows X and Both and selects S0; mode 1 shows Y and Both and selects S1.
class ViewModes : public BehaviourTest {
protected:
    // The scenery starts active and the father inactive, so a hidden "Y" and a visible father
    // after the first frame are both the behaviour's doing. Neither lies under the model, so they
    // are reached only through the references set here.
    MOViewMode* Add() {
        father = Child("Father", eng::SceneObject::Create("Holder"), false);
        for (const char* name : {"X", "Y", "Both"}) objects[name] = Child(name, eng::SceneObject::Create("Scenery"));
        auto* modes = eng::test::AddConfigured<MOViewMode>(*model, [&](MOViewMode& c) {
            c.fatherObject = father;
            c.views.resize(2);
            c.views[0].ToSelect = Child("S0");
            c.views[0].otherActives = {objects["X"], objects["Both"]};
            c.views[1].ToSelect = Child("S1");
            c.views[1].otherActives = {objects["Y"], objects["Both"]};
        });
        return modes;
    }
    // Takes only the names Add created, and only after Add, since the map entry is used unchecked.
    bool Active(const char* name) { return objects[name]->activeSelf(); }

    eng::SceneObject* father = nullptr;
    std::map<std::string, eng::SceneObject*> objects;
};

TEST_F(ViewModes, CreationShowsTheFirstModeAndShowModeSwitches) {
    Camera();
    MOViewMode* modes = Add();
    Frames(1);
    EXPECT_TRUE(father->activeSelf());
    EXPECT_TRUE(Active("X") && Active("Both"));
    EXPECT_FALSE(Active("Y"));
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"S0"}));

    // Passes only if the old mode's objects are hidden before the new mode's are shown. In the
    // reverse order "Both", which is in both lists, would end hidden.
    modes->ShowMode(1);
    EXPECT_FALSE(Active("X"));
    EXPECT_TRUE(Active("Y"));
    EXPECT_TRUE(Active("Both")) << "an object of both modes ends active";
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"S0", "S1"}));
    EXPECT_EQ(cam->GetSelectedTargetObject()->name, "S1");
}

TEST_F(ViewModes, AnIndexOutsideTheListChangesNothing) {
    Camera();
    MOViewMode* modes = Add();
    Frames(1);
    // With two modes the valid indexes are 0 and 1, so these are the nearest values outside on
    // either side.
    for (int index : {2, -1}) {
        // Cleared on each pass so that the warning found belongs to this index.
        log.Clear();
        modes->ShowMode(index);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "has no view mode " + std::to_string(index)));
        EXPECT_TRUE(Active("X") && Active("Both"));
        EXPECT_FALSE(Active("Y"));
        EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"S0"}));
    }
}

TEST_F(ViewModes, AModeWithoutAnObjectToSelectKeepsTheCamerasSelection) {
    Camera();
    MOViewMode* modes = Add();
    // Cleared before the first frame, while mode 0 is the one about to be shown. Its "S0" is then
    // the selection that mode 1 must leave in place.
    modes->views[1].ToSelect = nullptr;
    Frames(1);
    modes->ShowMode(1);
    EXPECT_TRUE(Active("Y"));
    EXPECT_FALSE(Active("X"));
    ASSERT_TRUE(cam->GetSelectedTargetObject());
    EXPECT_EQ(cam->GetSelectedTargetObject()->name, "S0");
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"S0"}));
}

// No camera is made at all. The missing controller costs a warning, but the objects must switch
// both on creation and on ShowMode.
TEST_F(ViewModes, WithoutACameraControllerTheObjectsStillSwitch) {
    MOViewMode* modes = Add();
    Frames(1);
    EXPECT_TRUE(Active("X"));
    modes->ShowMode(1);
    EXPECT_FALSE(Active("X"));
    EXPECT_TRUE(Active("Y") && Active("Both"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no camera controller"));
}

TEST_F(ViewModes, OneTintedButtonPerModeSelectsIt) {
    Camera();
    MOViewMode* modes = Add();
    Frames(1);
    // The menu object and the button count are asserted, not just expected, because the lines
    // after them dereference and index the results.
    ASSERT_TRUE(modes->menuObject());
    EXPECT_EQ(modes->menuObject()->FindDescendant("MenuIconImg")->GetComponent<eng::Image>()->sprite,
              StyleManager::GetSpritePath("ChangeView"));
    std::vector<eng::SceneObject*> buttons = modes->menuObject()->FindDescendant("ButtonsHolder")->children();
    ASSERT_EQ(buttons.size(), 2u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->name, "Select View");
        eng::Image* icon = buttons[i]->GetComponent<MOMenuButton>()->icon.get();
        const std::string sprite = StyleManager::GetSpritePath("ShowView" + std::to_string(i + 1));
        // Without this check, a sprite that was not found could give an empty path on both sides
        // and the next comparison would still pass.
        EXPECT_FALSE(sprite.empty());
        EXPECT_EQ(icon->sprite, sprite);
        EXPECT_EQ(icon->color, (eng::Color{0.215f, 0.419f, 0.6f, 1}));
    }
    buttons[1]->GetComponent<eng::Button>()->onClick.Invoke();  // the hidden menu's button, clicked
    EXPECT_TRUE(Active("Y"));
    EXPECT_FALSE(Active("X"));
    EXPECT_EQ(cam->GetSelectedTargetObject()->name, "S1");
    buttons[0]->GetComponent<eng::Button>()->onClick.Invoke();  // the hidden menu's button, clicked
    EXPECT_EQ(cam->GetSelectedTargetObject()->name, "S0");
}

// References in the file must resolve to the new instance's own children, which is why they are
// compared with what FindChild returns on `viewed`. The second view names no dictionary, so only
// the first one's translated name is checked.
TEST_F(ViewModes, FilesSetTheModesButNotTheButtonIds) {
    Resource("Models/Viewed.tpl.json", R"({"name": "Viewed", "components": [{"type": "MOViewMode", "views": [
        {"menuName": "OUTSIDE", "dictionaryFileName": "Views", "ToSelect": {"ref": "Front"},
         "otherActives": [{"ref": "Skin"}], "id": "ignored"},
        {"menuName": "INSIDE", "ToSelect": {"ref": "Back"}, "otherActives": [{"ref": "Bones"}]}]}],
        "children": [{"name": "Front"}, {"name": "Back"}, {"name": "Skin"}, {"name": "Bones"}]})");
    Resource("Translation/Views.xml", R"(<m><message id="OUTSIDE"><language>Outside</language></message></m>)");
    Camera();
    eng::SceneObject* viewed = eng::Instantiate(*eng::Resources::LoadTemplate("Models/Viewed"));
    ASSERT_TRUE(viewed);
    auto* modes = viewed->GetComponent<MOViewMode>();
    ASSERT_EQ(modes->views.size(), 2u);
    EXPECT_EQ(modes->views[0].usingName(), "Outside");
    EXPECT_EQ(modes->views[0].ToSelect.get(), viewed->FindChild("Front"));
    // The file gives this view the id "ignored", so an empty id shows that loading skips the
    // field.
    EXPECT_TRUE(modes->views[0].id.empty());
    EXPECT_EQ(modes->views[1].otherActives.at(0).get(), viewed->FindChild("Bones"));
    Frames(1);
    EXPECT_TRUE(viewed->FindChild("Skin")->activeSelf());
    EXPECT_FALSE(viewed->FindChild("Bones")->activeSelf());
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Front"}));
    // The same rule in the other direction: an id set at run time must not appear anywhere in the
    // saved text.
    modes->views[0].id = "runtime";
    EXPECT_EQ(eng::SceneLoader::Save(*viewed).dump().find("runtime"), std::string::npos);
}

}  // namespace
}  // namespace tomo::test
