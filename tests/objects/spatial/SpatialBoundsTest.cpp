/*
 * Checks the fitting of one box collider around a model's meshes, and the crushing of its thin
 * axes to a strip. Crush is tested alone on plain sizes; the other tests build cubes of known size
 * and place, let the component measure them, and compare the collider with the box worked out by
 * hand. A holder apart from the model is moved to the model's centre, while one above the model's
 * parts stays put.
 */
#include <memory>

#include "engine/scene3d/meshes/Mesh.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/spatial/CreateColliderFromAllBounds.h"
#include "tests/objects/spatial/SpatialFixture.h"

namespace tomo::test {
namespace {

class SpatialBoundsTest : public SpatialTest {
protected:
    // A unit cube mesh scaled to `size` at `centre`.
    static eng::SceneObject* Model(const std::string& name, eng::Vector3 centre, eng::Vector3 size,
                                   eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = Point(name, centre, parent);
        // The local scale equals the world size only while the parents are unscaled, as they are
        // in these tests.
        o->transform()->SetLocalScale(size);
        o->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Primitive(eng::PrimitiveType::Cube);
        return o;
    }
    static eng::Bounds WorldBox(const eng::BoxCollider* c) { return c->bounds(); }
};

struct CrushCase {
    eng::Vector3 size;
    bool smaller, second;
    eng::Vector3 expected;
};

// `smaller` crushes the smallest axis to 0.001 and `second` the next one up. For {10, 0.2, 3}
// these are y and z. For {4, 4, 4} the ranking is x, y, z, so `second` alone crushes y.
TEST(SpatialCrush, RanksTiesByTheLowerAxis) {
    const CrushCase cases[] = {
        {{2, 2, 5}, true, false, {0.001f, 2, 5}},
        {{2, 2, 5}, false, true, {2, 0.001f, 5}},
        {{2, 2, 5}, true, true, {0.001f, 0.001f, 5}},
        {{10, 0.2f, 3}, true, true, {10, 0.001f, 0.001f}},
        {{10, 0.2f, 3}, false, true, {10, 0.2f, 0.001f}},
        {{4, 4, 4}, false, true, {4, 0.001f, 4}},
    };
    for (const CrushCase& c : cases) ExpectNear(CreateColliderFromAllBounds::Crush(c.size, c.smaller, c.second), c.expected, 1e-6f);
}

TEST_F(SpatialBoundsTest, FlatModelIsCrushedToAStripAroundItsCentre) {
    eng::SceneObject* model = Point("Flat", {5, 1, 2});
    Model("Mesh", {5, 1, 2}, {10, 0.2f, 3}, model);
    eng::SceneObject* holder = Point("Holder", {0, 0, 0});
    auto* maker = holder->AddComponent<CreateColliderFromAllBounds>();
    maker->root = model;
    eng::BoxCollider* collider = maker->CalculateBounds(true, true);
    ASSERT_NE(collider, nullptr);
    ExpectNear(collider->size, {10, 0.001f, 0.001f});
    // The holder itself has moved to the model's centre, so the collider needs no offset.
    ExpectNear(collider->center, {0, 0, 0});
    ExpectNear(holder->transform()->position(), {5, 1, 2});
    EXPECT_EQ(holder->layer, 2);
    // The component removes itself by default after a fit, so only the returned collider may be
    // used from here on.
    EXPECT_EQ(holder->GetComponent<CreateColliderFromAllBounds>(), nullptr);
}

TEST_F(SpatialBoundsTest, ScaleGrowsTheFittedBox) {
    eng::SceneObject* model = Model("Box", {0, 0, 0}, {2, 4, 6});
    auto* maker = Point("Holder", {9, 9, 9})->AddComponent<CreateColliderFromAllBounds>();
    maker->root = model;
    // The factor multiplies each axis: 2, 4, 6 become 1, 2, 3, around the same centre.
    maker->scale = 0.5f;
    maker->autoremove = false;
    maker->CreateBounds();
    ExpectNear(maker->GetComponent<eng::BoxCollider>()->size, {1, 2, 3});
    ExpectNear(maker->transform()->position(), {0, 0, 0});
    EXPECT_TRUE(maker->renderers.empty());  // filled for the call only
}

// The model hangs below the object that measures it: the model must not move, and the box must
// still enclose it.
TEST_F(SpatialBoundsTest, ModelBelowItsOwnObjectStaysWhereItIs) {
    for (bool rootIsAncestor : {false, true}) {
        eng::SceneObject* top = Point("Top", {0, 0, 0});
        eng::SceneObject* holder = Point("Holder", {1, 1, 1}, top);
        eng::SceneObject* part = Model("Part", {4, 3, 2}, {2, 2, 2}, holder);
        Model("Other", {6, 3, 2}, {2, 2, 2}, holder);
        auto* maker = holder->AddComponent<CreateColliderFromAllBounds>();
        // Without a root the component measures its own object, so both rounds must find the same
        // two cubes.
        if (rootIsAncestor) maker->root = top;
        eng::BoxCollider* collider = maker->CalculateBounds(false, false);
        ExpectNear(part->transform()->position(), {4, 3, 2});
        // Moving the holder would carry the parts along, so the offset has to lie in the collider,
        // which is why the box is compared in world space.
        ExpectNear(holder->transform()->position(), {1, 1, 1});
        const eng::Bounds box = WorldBox(collider);
        // On x the cubes span 3 to 5 and 5 to 7, together 3 to 7: centre 5, size 4. On y and z
        // they coincide.
        ExpectNear(box.center, {5, 3, 2});
        ExpectNear(box.size(), {4, 2, 2});
        eng::DestroyImmediate(top);
    }
}

TEST_F(SpatialBoundsTest, NoVerticesGiveAnEmptyColliderAndAWarning) {
    eng::SceneObject* holder = Point("Holder", {3, 3, 3});
    holder->AddComponent<eng::MeshFilter>();  // no mesh
    auto* maker = holder->AddComponent<CreateColliderFromAllBounds>();
    eng::BoxCollider* collider = maker->CalculateBounds(false, false);
    ExpectNear(collider->size, {0, 0, 0});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Collider empty!"));
    // The component stays although self-removal is the default: a fit that found no vertices does
    // not remove it.
    EXPECT_NE(holder->GetComponent<CreateColliderFromAllBounds>(), nullptr);
}

}  // namespace
}  // namespace tomo::test
