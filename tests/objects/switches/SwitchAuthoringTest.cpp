/*
 * Checks two tools that edit a scene when called, without a frame being run: one copies an object
 * under a list of targets, the other writes object names into text components. The tests build
 * small hierarchies, call the tool once and inspect the children or texts.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/Transform.h"
#include "engine/ui/text/Text.h"
#include "objects/switches/AuthoringTools.h"
#include "tests/objects/switches/SwitchFixture.h"

namespace tomo::test {
namespace {

using SwitchAuthoring = SwitchTest;

TEST_F(SwitchAuthoring, ReplicateCopiesUnderEveryTarget) {
    eng::SceneObject* source = Obj("Marker");
    source->transform()->SetLocalPosition({1, 2, 3});
    source->transform()->SetLocalScale({2, 2, 2});
    source->transform()->SetLocalEulerAngles({0, 90, 0});
    Obj("Tip", true, source);
    eng::SceneObject* t1 = Obj("T1");
    // The targets stand in different places, yet both copies must have the source's local
    // position, not its world position.
    t1->transform()->SetPosition({10, 0, 0});
    eng::SceneObject* t2 = Obj("T2");
    auto* r = source->AddComponent<ReplicateToTargets>();
    // The empty slot in the middle must not stop the copy for the target after it.
    r->targets = {t1, nullptr, t2};
    r->Replicate();
    for (eng::SceneObject* t : {t1, t2}) {
        // Ends the test here if no copy was made, because GetChild(0) needs one.
        ASSERT_EQ(t->childCount(), 1u);
        eng::SceneObject* copy = t->GetChild(0);
        EXPECT_EQ(copy->name, "Mesh");
        EXPECT_EQ(copy->transform()->localPosition(), (eng::Vector3{1, 2, 3}));
        EXPECT_EQ(copy->transform()->localScale(), (eng::Vector3{2, 2, 2}));
        EXPECT_NEAR(eng::Quaternion::Angle(copy->transform()->localRotation(), source->transform()->localRotation()), 0, 1e-3f);
        EXPECT_NE(copy->FindChild("Tip"), nullptr);
        // The tool is left out of the copies but stays on the source.
        EXPECT_EQ(copy->GetComponent<ReplicateToTargets>(), nullptr);
    }
    EXPECT_EQ(source->GetComponent<ReplicateToTargets>(), r);
}

TEST_F(SwitchAuthoring, ReplicateTurnsCopiesToFaceAPoint) {
    eng::SceneObject* source = Obj("Marker");
    eng::SceneObject* point = Obj("Point");
    point->transform()->SetPosition({5, 0, 0});
    eng::SceneObject* target = Obj("Target");
    auto* r = source->AddComponent<ReplicateToTargets>();
    r->targets = {target};
    r->lookToAPoint = true;
    r->lookTarget = point->transform();
    r->Replicate();
    // From the origin, the point at (5, 0, 0) lies along +x, whereas an unturned copy would face
    // +z.
    const eng::Vector3 forward = target->GetChild(0)->transform()->forward();
    EXPECT_NEAR((forward - eng::Vector3{1, 0, 0}).magnitude(), 0, 1e-4f);
}

TEST_F(SwitchAuthoring, NamePlatesShowTheirObjectsNames) {
    eng::SceneObject* root = Obj("Plates");
    root->AddComponent<eng::Text>()->text = "old";
    // Covers an inactive child, the root itself and a grandchild, so the search must go through
    // all depths and include hidden objects.
    eng::SceneObject* hidden = Obj("Liver", false, root);
    hidden->AddComponent<eng::Text>();
    eng::SceneObject* deep = Obj("Heart", true, Obj("Group", true, root));
    deep->AddComponent<eng::Text>();
    root->AddComponent<WriteNamesInText>()->NamePlates();
    EXPECT_EQ(root->GetComponent<eng::Text>()->text, "Plates");
    EXPECT_EQ(hidden->GetComponent<eng::Text>()->text, "Liver");
    EXPECT_EQ(deep->GetComponent<eng::Text>()->text, "Heart");
}

}  // namespace
}  // namespace tomo::test
