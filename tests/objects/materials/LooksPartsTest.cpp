// Which children of a model object count as parts of each kind.
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "objects/materials/ModelParts.h"
#include "tests/support/TestSupport.h"

namespace tomo {
namespace {

// Checks how ModelParts sorts a model's children into kinds by words in their names, and how
// AddModelParts merges several kinds into a list that already has entries. Each test builds a
// small object tree, and Names turns the returned pointers into names so that content and order
// are compared in one step. A child may belong to two kinds: "WholeMesh" is expected under both
// Mesh and Whole.
class LooksPartsTest : public eng::test::EngineTest {
protected:
    std::vector<std::string> Names(const std::vector<eng::SceneObject*>& parts) {
        std::vector<std::string> names;
        for (auto* p : parts) names.push_back(p->name);
        return names;
    }
};

TEST_F(LooksPartsTest, DirectChildrenByLowerCasedWordInactiveIncluded) {
    auto* model = eng::SceneObject::Create("Heart_Mesh");  // the object itself never counts
    for (const char* name : {"Body_MESH", "Valve_Cutted", "WholeMesh", "Outline_Highlight", "Label"})
        eng::SceneObject::Create(name, model);
    // "Body_MESH" is still expected in the Mesh list, so filtering on the active state would break
    // this test.
    model->FindChild("Body_MESH")->SetActive(false);
    eng::SceneObject::Create("Deep_mesh", model->FindChild("Label"));  // a grandchild

    using V = std::vector<std::string>;
    EXPECT_EQ(Names(ModelParts(*model, PartKind::Mesh)), (V{"Body_MESH", "WholeMesh"}));
    EXPECT_EQ(Names(ModelParts(*model, PartKind::Cutted)), (V{"Valve_Cutted"}));
    EXPECT_EQ(Names(ModelParts(*model, PartKind::Whole)), (V{"WholeMesh"}));
    EXPECT_EQ(Names(ModelParts(*model, PartKind::Highlight)), (V{"Outline_Highlight"}));
}

TEST_F(LooksPartsTest, AddingSeveralKindsListsEachPartOnce) {
    auto* model = eng::SceneObject::Create("Model");
    auto* both = eng::SceneObject::Create("Whole_mesh", model);
    auto* cut = eng::SceneObject::Create("Cutted", model);
    std::vector<eng::Ref<eng::SceneObject>> parts{cut};  // listed by the scene first
    // "Whole_mesh" matches both Mesh and Whole, and `cut` is listed already, so three kinds add
    // just one entry, behind the one that was there.
    AddModelParts(parts, *model, {PartKind::Mesh, PartKind::Cutted, PartKind::Whole});
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].get(), cut);
    EXPECT_EQ(parts[1].get(), both);
}

}  // namespace
}  // namespace tomo
