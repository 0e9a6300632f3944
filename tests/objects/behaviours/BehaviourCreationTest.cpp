// Model objects read from a template do their creation work the moment they become active, so
// calls made in that same frame find their parts, their start state and their warnings.
#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "objects/behaviours/MOShowCutted.h"
#include "objects/behaviours/MOToggleActive.h"
#include "objects/behaviours/MOViewMode.h"
#include "objects/materials/MOAlphaControl.h"
#include "tests/objects/behaviours/BehaviourFixture.h"

namespace tomo::test {
namespace {

// Base for tests of the work done while Instantiate runs. Place writes a template, loads it and
// returns the tree at once, so a Frames call in a test marks where first-frame work could still
// interfere.
class Creation : public BehaviourTest {
protected:
    // The template's object tree, placed and active; no frame has run since.
    eng::SceneObject* Place(const std::string& name, const std::string& json) {
        Resource(name + ".tpl.json", json);
        auto t = eng::Resources::LoadTemplate(name);
        EXPECT_TRUE(t);
        // A template that fails to load gives null, so tests that use the tree assert on it first.
        return t ? eng::Instantiate(*t) : nullptr;
    }
    // The child must exist, and the answer is its own flag, whatever the state of its parents.
    static bool Active(eng::SceneObject* o, const char* child) { return o->FindChild(child)->activeSelf(); }
};

TEST_F(Creation, TheCutViewShownInTheFrameOfCreationShowsTheCut) {
    eng::SceneObject* heart = Place("Heart", R"({"name": "Heart", "components": [{"type": "MOShowCutted"}],
        "children": [{"name": "Heart_Whole"}, {"name": "Heart_Cutted", "active": false}]})");
    ASSERT_NE(heart, nullptr);
    auto* cut = heart->GetComponent<MOShowCutted>();
    // This works before any frame only because creation has already collected the parts.
    cut->ShowCutted();
    EXPECT_TRUE(Active(heart, "Heart_Cutted"));
    EXPECT_FALSE(Active(heart, "Heart_Whole"));
    // The checks are repeated after a frame, as later start work could bring the whole part back.
    Frames(1);
    EXPECT_TRUE(Active(heart, "Heart_Cutted"));
    EXPECT_FALSE(Active(heart, "Heart_Whole"));
}

TEST_F(Creation, AGroupHiddenInTheFrameOfCreationStaysHidden) {
    eng::SceneObject* lung = Place("Lung", R"({"name": "Lung", "components": [{"type": "MOToggleActive"}],
        "children": [{"name": "Lung_Mesh", "active": false}, {"name": "Lung_Highlight", "active": false}]})");
    ASSERT_NE(lung, nullptr);
    // Both children are inactive in the template, so finding them active shows that creation
    // applied the start state.
    EXPECT_TRUE(Active(lung, "Lung_Mesh") && Active(lung, "Lung_Highlight"));  // the start state
    lung->GetComponent<MOToggleActive>()->Hide();
    // A start state applied again in these frames would undo Hide.
    Frames(2);
    EXPECT_FALSE(Active(lung, "Lung_Mesh") || Active(lung, "Lung_Highlight"));
}

TEST_F(Creation, TheFirstViewModeIsShownAndSelectedOnCreation) {
    Camera();
    // The references name children of the same template, so they must be resolved before the first
    // view is shown. Lens starts inactive and Nerve active, the reverse of what that view needs,
    // so both have to change.
    eng::SceneObject* eye = Place("Eye", R"({"name": "Eye", "components": [{"type": "MOViewMode", "views": [
            {"ToSelect": {"ref": "Front"}, "otherActives": [{"ref": "Lens"}]},
            {"ToSelect": {"ref": "Side"}, "otherActives": [{"ref": "Nerve"}]}]}],
        "children": [{"name": "Front"}, {"name": "Side"}, {"name": "Lens", "active": false}, {"name": "Nerve"}]})");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Front"}));
    EXPECT_TRUE(Active(eye, "Lens"));
    EXPECT_FALSE(Active(eye, "Nerve"));
}

TEST_F(Creation, ModelsWithoutPartsWarnOnCreation) {
    struct Case {
        const char* component;
        const char* warning;
    };
    const Case cases[] = {
        {"MOShowCutted", "No cutted/whole fond for Bare"},
        {"MOAlphaControl", "No alphables found for Bare"},
    };
    for (const Case& c : cases) {
        // A warning left by the case before must not satisfy this one.
        log.Clear();
        // Each component gets its own resource, while the object is named Bare in both, as the
        // warnings quote it.
        Place(std::string("Bare") + c.component,
              std::string(R"({"name": "Bare", "components": [{"type": ")") + c.component + R"("}]})");
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.warning)) << c.component;
    }
}

}  // namespace
}  // namespace tomo::test
