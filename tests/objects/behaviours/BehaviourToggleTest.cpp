/*
 * Checks a behaviour that gathers parts of an object by the kind in their names and switches them
 * on and off as a group. The fixture creates inactive parts, the tests set the options while
 * adding the behaviour, and after one frame they compare the gathered list and the active flags.
 * Names and order are compared exactly, so the sequence in which parts are created matters. Later
 * switching goes through direct calls or messages to the object.
 */
#include <gtest/gtest.h>

#include "objects/behaviours/MOToggleActive.h"
#include "tests/objects/behaviours/BehaviourFixture.h"

namespace tomo::test {
namespace {

std::vector<std::string> Names(const std::vector<eng::Ref<eng::SceneObject>>& list) {
    std::vector<std::string> names;
    for (const auto& ref : list) names.push_back(ref ? ref->name : "<none>");
    return names;
}

class ToggleGroup : public BehaviourTest {
protected:
    // Inactive parts of every kind, one of them in a group below the object.
    void Parts() {
        for (const char* name : {"A_Mesh", "B_Cutted", "C_Highlight", "D_Whole"}) Child(name, nullptr, false);
        // Only the part is inactive. "Group" itself stays active, so its state is not what keeps
        // "E_Mesh" off in the tests.
        Child("E_Mesh", Child("Group"), false);
    }
    // The path starts below the current model and must exist, because the result is used
    // unchecked.
    bool Active(const char* path) { return model->FindChild(path)->activeSelf(); }
};

TEST_F(ToggleGroup, DefaultsShowTheMeshCutAndHighlightPartsOnCreation) {
    Parts();
    eng::SceneObject* listed = Child("Listed", eng::SceneObject::Create("Elsewhere"), false);
    auto* toggle = eng::test::AddConfigured<MOToggleActive>(*model, [&](MOToggleActive& c) {
        c.togglingObjects.emplace_back(listed);
        c.togglingObjects.emplace_back(model->FindChild("A_Mesh"));
    });
    Frames(1);
    // The listed object stays first although it lies outside the model, and "A_Mesh" appears once
    // although it is both listed and found. The remaining finds follow in child order. "D_Whole"
    // has no matching kind, and "E_Mesh" is left out because it sits inside a group.
    EXPECT_EQ(Names(toggle->togglingObjects), (std::vector<std::string>{"Listed", "A_Mesh", "B_Cutted", "C_Highlight"}));
    EXPECT_TRUE(listed->activeSelf());
    EXPECT_TRUE(Active("A_Mesh") && Active("B_Cutted") && Active("C_Highlight"));
    EXPECT_FALSE(Active("D_Whole"));
    EXPECT_FALSE(Active("Group/E_Mesh"));
}

TEST_F(ToggleGroup, KindFlagsChooseWhatIsCollected) {
    struct Case {
        bool meshes, cuts, highlights;
        std::vector<std::string> group;
    };
    // The first three rows each switch off one kind and the last switches off all three. Names
    // come in creation order, and "D_Whole" and "E_Mesh" belong to no row.
    const Case cases[] = {
        {false, true, true, {"B_Cutted", "C_Highlight"}},
        {true, false, true, {"A_Mesh", "C_Highlight"}},
        {true, true, false, {"A_Mesh", "B_Cutted"}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        // A fresh model per row keeps parts and behaviours of earlier rows out of the list.
        model = eng::SceneObject::Create("Model");
        Parts();
        auto* toggle = eng::test::AddConfigured<MOToggleActive>(*model, [&](MOToggleActive& t) {
            t.getMeshes = c.meshes;
            t.getCuts = c.cuts;
            t.getHighlights = c.highlights;
        });
        Frames(1);
        EXPECT_EQ(Names(toggle->togglingObjects), c.group);
    }
}

TEST_F(ToggleGroup, IgnoreGroupsTakesAnyDepthAndTheObjectItself) {
    // The new name makes the object itself match the mesh kind, so it joins its own list, ahead of
    // its parts.
    model->name = "Engine_Mesh";
    Parts();
    auto* toggle = eng::test::AddConfigured<MOToggleActive>(*model, [&](MOToggleActive& c) {
        c.ignoreGroups = true;
        c.startsOn = false;
    });
    Frames(1);
    EXPECT_EQ(Names(toggle->togglingObjects),
              (std::vector<std::string>{"Engine_Mesh", "A_Mesh", "B_Cutted", "C_Highlight", "E_Mesh"}));
    // The group now includes the object that carries the behaviour, so starting off hides that
    // object too. Show must therefore still work when called on a component whose object is
    // inactive.
    EXPECT_FALSE(model->activeSelf());
    toggle->Show();
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(Active("Group/E_Mesh"));
}

TEST_F(ToggleGroup, StartsOffThenShowAndHideByCallOrMessage) {
    // These parts start active, unlike those from Parts, so that starting off has something to
    // switch.
    Child("A_Mesh");
    Child("C_Highlight");
    auto* toggle = eng::test::AddConfigured<MOToggleActive>(*model, [&](MOToggleActive& c) {
        c.startsOn = false;
    });
    Frames(1);
    // Negating an "or" requires both parts to be off, where negating an "and" would pass with just
    // one hidden.
    EXPECT_FALSE(Active("A_Mesh") || Active("C_Highlight"));
    model->SendMessage("Show");
    EXPECT_TRUE(Active("A_Mesh") && Active("C_Highlight"));
    // A second Show on a visible group must leave it visible, so Show is not a toggle.
    toggle->Show();
    EXPECT_TRUE(Active("A_Mesh"));
    model->SendMessage("Hide");
    EXPECT_FALSE(Active("A_Mesh") || Active("C_Highlight"));
}

}  // namespace
}  // namespace tomo::test
