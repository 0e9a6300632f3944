/*
 * Checks a component that keeps two lists of child parts, cut and whole, and shows one while
 * hiding the other. Parts are sorted into the lists by name, either during creation or ahead of it
 * through FindEm, which then turns automatic collection off. The view can be switched by direct
 * calls, by messages and by the buttons of the object's menu, and two flags follow it. Tests set
 * the options and listed parts through Add, before creation reads them, and run a frame before
 * they check.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "objects/behaviours/MOShowCutted.h"
#include "objects/menus/MOMenuButton.h"
#include "shell/interface/StyleManager.h"
#include "tests/objects/behaviours/BehaviourFixture.h"

namespace tomo::test {
namespace {

// Turns references into names so that lists compare in order and failures are readable; an empty
// reference gets a placeholder instead of being followed.
std::vector<std::string> Names(const std::vector<eng::Ref<eng::SceneObject>>& list) {
    std::vector<std::string> names;
    for (const auto& ref : list) names.push_back(ref ? ref->name : "<none>");
    return names;
}

class CutView : public BehaviourTest {
protected:
    // `listed`: the whole parts the scene lists.
    MOShowCutted* Add(bool addMeshAsWhole = true, std::vector<eng::SceneObject*> listed = {}) {
        // The options go in through the callback because creation collects the parts by them;
        // values set after the component is added would come too late.
        auto* cut = eng::test::AddConfigured<MOShowCutted>(*model, [&](MOShowCutted& c) {
            c.addMeshAsWhole = addMeshAsWhole;
            for (eng::SceneObject* part : listed) c.whole.emplace_back(part);
        });
        return cut;
    }
    eng::SceneObject* ButtonsHolder(MOShowCutted* cut) { return cut->menuObject()->FindDescendant("ButtonsHolder"); }
};

TEST_F(CutView, CollectsDirectChildrenByKindOnceEach) {
    struct Case {
        bool addMeshAsWhole;
        std::vector<std::string> whole;
    };
    // The scene's entries come first; a part the scene lists is not added again.
    const Case cases[] = {
        {true, {"Listed", "Shell_Whole", "Body_Mesh", "Lid_MESH_Whole"}},
        {false, {"Listed", "Shell_Whole", "Lid_MESH_Whole"}},
    };
    for (const Case& c : cases) {
        // Each case needs its own model, as the children and the component stay on the former one.
        model = eng::SceneObject::Create("Model");
        eng::SceneObject* listed = eng::SceneObject::Create("Listed");
        // Lid_MESH_Whole fits both as mesh and as whole but is added once, and it stays whole when
        // meshes are not wanted. Inside_Cutted_Whole counts as cut alone. Highlight and Other fit
        // neither list.
        for (const char* name : {"Body_Mesh", "Lid_MESH_Whole", "Inside_Cutted_Whole", "Shell_Whole", "Highlight", "Other"})
            Child(name, nullptr, false);
        // A grandchild is not collected, so this name must be missing from the cut list.
        Child("Deep_Cutted", model->FindChild("Other"));
        Child("Inside_Cutted");
        // Shell_Whole is both listed and found by name. It keeps its listed place, ahead of
        // Body_Mesh, although Body_Mesh comes first among the children.
        MOShowCutted* cut = Add(c.addMeshAsWhole, {listed, model->FindChild("Shell_Whole")});
        Frames(1);
        EXPECT_EQ(Names(cut->whole), c.whole) << c.addMeshAsWhole;
        // The cut list is the same in both cases, since addMeshAsWhole has no bearing on it.
        EXPECT_EQ(Names(cut->cutted), (std::vector<std::string>{"Inside_Cutted_Whole", "Inside_Cutted"}));
        // Creation neither shows nor hides a part.
        EXPECT_FALSE(model->FindChild("Body_Mesh")->activeSelf());
        EXPECT_TRUE(model->FindChild("Inside_Cutted")->activeSelf());
    }
    EXPECT_FALSE(log.Contains("No cutted/whole fond"));
}

TEST_F(CutView, ShowsCutOrWholeAndTheToggleFollowsTheFlags) {
    eng::SceneObject* mesh = Child("Body_Mesh");
    eng::SceneObject* whole = Child("Shell_Whole");
    eng::SceneObject* cutPart = Child("Inside_Cutted", nullptr, false);
    MOShowCutted* cut = Add(false);
    Frames(1);
    struct Step {
        void (*act)(MOShowCutted*);
        bool cutShown;
    };
    // The second ShowCutted must keep the cut view, as it is no toggle; the toggle after it then
    // leads to the whole view, and the next one back.
    const Step steps[] = {
        {[](MOShowCutted* c) { c->ShowCutted(); }, true},
        {[](MOShowCutted* c) { c->ShowCutted(); }, true},
        {[](MOShowCutted* c) { c->ToggleShowingCutted(); }, false},
        {[](MOShowCutted* c) { c->ToggleShowingCutted(); }, true},
        {[](MOShowCutted* c) { c->ShowWhole(); }, false},
    };
    for (const Step& s : steps) {
        s.act(cut);
        EXPECT_EQ(cut->showingCutted, s.cutShown);
        EXPECT_EQ(cut->isCutted, s.cutShown);
        EXPECT_EQ(cutPart->activeSelf(), s.cutShown);
        EXPECT_EQ(whole->activeSelf(), !s.cutShown);
        EXPECT_TRUE(mesh->activeSelf()) << "a mesh part is no whole part without addMeshAsWhole";
    }
    // The last step left the whole view, so the message has to change both parts and the flag.
    model->SendMessage("ShowCutted");
    EXPECT_TRUE(cut->isCutted && cutPart->activeSelf() && !whole->activeSelf());
    model->SendMessage("ShowWhole");
    EXPECT_TRUE(!cut->isCutted && !cutPart->activeSelf() && whole->activeSelf());
}

TEST_F(CutView, MenuHasTheCutAndWholeButtons) {
    eng::SceneObject* whole = Child("Shell_Whole");
    eng::SceneObject* cutPart = Child("Inside_Cutted", nullptr, false);
    MOShowCutted* cut = Add();
    Frames(1);
    ASSERT_TRUE(cut->menuObject());
    EXPECT_EQ(cut->menuObject()->name, "Model - ObjectMenu(1)");
    auto* icon = cut->menuObject()->FindDescendant("MenuIconImg")->GetComponent<eng::Image>();
    EXPECT_EQ(icon->sprite, StyleManager::GetSpritePath("Cutted"));
    // Two empty paths would also be equal, so the icon must be shown to have one.
    EXPECT_FALSE(icon->sprite.empty());
    std::vector<eng::SceneObject*> buttons = ButtonsHolder(cut)->children();
    // The indexes used below need exactly these two buttons, so a wrong count ends the test here.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->name, "Show_Cutted");
    EXPECT_EQ(buttons[1]->name, "Show_Whole");
    EXPECT_EQ(buttons[0]->GetComponent<MOMenuButton>()->icon->sprite, StyleManager::GetSpritePath("ObjectCutted"));
    EXPECT_EQ(buttons[1]->GetComponent<MOMenuButton>()->icon->sprite, StyleManager::GetSpritePath("IconObject"));
    buttons[0]->GetComponent<eng::Button>()->onClick.Invoke();  // the hidden menu's button, clicked
    // The click has to reach the parts as well as the flag, just as a direct call does.
    EXPECT_TRUE(cut->showingCutted && cutPart->activeSelf() && !whole->activeSelf());
    buttons[1]->GetComponent<eng::Button>()->onClick.Invoke();  // the hidden menu's button, clicked
    EXPECT_TRUE(!cut->showingCutted && !cutPart->activeSelf() && whole->activeSelf());
}

TEST_F(CutView, WithoutPartsWarnsAndChangesNothing) {
    eng::SceneObject* other = Child("Other");
    MOShowCutted* cut = Add();
    Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No cutted/whole fond for Model"));
    // Both lists are empty, so there is nothing to switch, and Other, which fits neither kind,
    // stays active.
    cut->ShowCutted();
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(CutView, FindEmCollectsOnceAndTurnsOffCollectionOnCreation) {
    model->SetActive(false);  // FindEm runs in the scene tools, before creation
    Child("Body_Mesh");
    Child("Inside_Cutted");
    MOShowCutted* cut = Add();
    // FindEm fills the lists and clears both options, so that creation does not collect the parts
    // a second time.
    cut->FindEm();
    EXPECT_EQ(Names(cut->whole), (std::vector<std::string>{"Body_Mesh"}));
    EXPECT_FALSE(cut->addCuttedAutomatically);
    EXPECT_FALSE(cut->addMeshAsWhole);
    // Activation sets off the creation work; the lists below must come out of it without
    // duplicates.
    model->SetActive(true);
    Frames(1);
    EXPECT_EQ(Names(cut->whole), (std::vector<std::string>{"Body_Mesh"}));
    EXPECT_EQ(Names(cut->cutted), (std::vector<std::string>{"Inside_Cutted"}));

    eng::SceneObject* bare = eng::SceneObject::Create("Bare");
    bare->SetActive(false);
    // On an inactive object no creation work runs, so the warning checked below comes from FindEm
    // itself.
    auto* none = bare->AddComponent<MOShowCutted>();
    none->FindEm();
    // When nothing is found the option stays on, so collection during creation is still possible.
    EXPECT_TRUE(none->addCuttedAutomatically);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No cutted/whole fond for Bare"));
}

}  // namespace
}  // namespace tomo::test
