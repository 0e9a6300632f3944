/*
 * Checks the components that switch objects, materials, particle emission and renderers by whether
 * a position lies in a zone. A test places objects and zones, runs frames and then reads the
 * switched state; the components act during frames, so every move is followed by Frames before the
 * next check. Zones are boxes taken from a collider or from a renderer, depending on the
 * component. The table-driven tests start each object in the state opposite to the expected one,
 * so a component that did nothing would fail.
 */
#include <memory>

#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Mesh.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/PathTracer.h"
#include "objects/zones/ChangeMaterialWhenInsideBounds.h"
#include "objects/zones/CheckInsideBounds.h"
#include "objects/zones/ZoneSwitches.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// The builders keep no state of their own. What they make stays in the scene until destroyed,
// which is why the table-driven tests remove their object after each case.
class ZoneTest : public eng::test::EngineTest {
protected:
    static eng::SceneObject* Point(const std::string& name, eng::Vector3 position) {
        eng::SceneObject* o = eng::SceneObject::Create(name);
        o->transform()->SetPosition(position);
        return o;
    }
    // A 2 × 2 × 2 zone about `centre`, boxed by a collider.
    static eng::BoxCollider* ColliderZone(const std::string& name, eng::Vector3 centre) {
        auto* box = Point(name, centre)->AddComponent<eng::BoxCollider>();
        // Size is the full edge length, so the box reaches 1 to each side: a zone about the origin
        // runs from -1 to 1 on each axis.
        box->size = {2, 2, 2};
        return box;
    }
    // A 1 × 1 × 1 zone about `centre`, boxed by a renderer.
    static eng::SceneObject* RendererZone(const std::string& name, eng::Vector3 centre) {
        eng::SceneObject* o = Point(name, centre);
        // The renderer gets its extent from the mesh in the filter beside it. Without a mesh there
        // would be no box to be inside of.
        o->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Primitive(eng::PrimitiveType::Cube);
        o->AddComponent<eng::MeshRenderer>();
        return o;
    }
    static std::shared_ptr<eng::Material> Mat(const char* name) {
        // A new object on each call. The tests compare materials by pointer, so two made here
        // differ whatever their names.
        auto m = std::make_shared<eng::Material>();
        m->name = name;
        return m;
    }
};

// With no bounds listed the zone counts as outside, so toActivate is switched off and toDeactivate
// on.
TEST_F(ZoneTest, ActivateWithNoBoundsIsOutsideEveryFrame) {
    eng::SceneObject* on = Point("On", {});
    eng::SceneObject* off = Point("Off", {});
    off->SetActive(false);
    auto* zone = Point("Zone", {})->AddComponent<ActivateInsideBounds>();
    zone->toActivate = {on};
    zone->toDeactivate = {off};
    Frames();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // Undoes the switch by hand while nothing moves. The states must be set again in the next
    // frame, not just when the target crosses an edge.
    on->SetActive(true);
    off->SetActive(false);
    Frames();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

TEST_F(ZoneTest, ActivateFollowsTheTargetInAndOut) {
    eng::SceneObject* shown = Point("Shown", {});
    eng::SceneObject* walker = Point("Walker", {10, 0, 0});
    auto* zone = Point("Zone", {})->AddComponent<ActivateInsideBounds>();
    // The empty entry comes first to show that it is passed over and the later ones still count.
    // Being inside Near is enough, although Far is never entered.
    zone->bounds = {eng::Ref<eng::Collider>(), ColliderZone("Far", {50, 0, 0}), ColliderZone("Near", {0, 0, 0})};
    zone->target = walker->transform();
    zone->toActivate = {shown};
    Frames();
    EXPECT_FALSE(shown->activeSelf());
    walker->transform()->SetPosition({1, 1, 1});  // on a corner: faces count as inside
    Frames();
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(ZoneTest, ActivateFollowsABoxMovedByItsParentOrAnotherParent) {
    eng::SceneObject* shown = Point("Shown", {});
    eng::SceneObject* carrier = Point("Carrier", {});
    eng::SceneObject* holder = Point("Holder", {10, 0, 0});
    eng::BoxCollider* box = ColliderZone("Box", {});
    box->transform()->SetParent(carrier->transform());
    // No target is set, so the zone object's own place at x = 10 is what gets tested against the
    // box.
    auto* zone = Point("Zone", {10, 0, 0})->AddComponent<ActivateInsideBounds>();
    zone->bounds = {box};
    zone->toActivate = {shown};
    // Several frames at rest, so a box remembered from them would be out of date once the carrier
    // moves.
    Frames(3);
    EXPECT_FALSE(shown->activeSelf());
    // Only the parent moves; the box's local position stays the same. It must still be found at x
    // = 10.
    carrier->transform()->SetPosition({10, 0, 0});
    Frames();
    EXPECT_TRUE(shown->activeSelf());
    carrier->transform()->SetPosition({});
    Frames();
    EXPECT_FALSE(shown->activeSelf());
    box->transform()->SetParent(holder->transform(), false);  // its local place, now about the holder
    Frames();
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(ZoneTest, OverlappingRegionsGiveTheLaterMaterialAndOutsideKeepsIt) {
    // Lies in both regions: A runs from -1 to 1 on x and B from 0 to 2. The later region, B, gives
    // the material.
    eng::SceneObject* object = Point("Object", {0.5f, 0, 0});
    object->AddComponent<eng::MeshRenderer>();
    auto* tracer = object->AddComponent<PathTracer>();
    auto* change = object->AddComponent<ChangeMaterialWhenInsideBounds>();
    auto first = Mat("First"), second = Mat("Second");
    change->regions = {{{ColliderZone("A", {0, 0, 0})}, first}, {{ColliderZone("B", {1, 0, 0})}, second}};
    // Extends the change from the object's renderer to the tracer's line.
    change->changePathTracerColor = true;
    Frames();
    auto* renderer = object->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), second);
    ASSERT_NE(tracer->traceLine(), nullptr);
    EXPECT_EQ(tracer->traceLine()->sharedMaterial(), second);
    // Now in A alone, since B begins at 0. The last position, x = 20, is in neither region and
    // leaves the material as it was.
    object->transform()->SetPosition({-0.5f, 0, 0});
    Frames();
    EXPECT_EQ(renderer->sharedMaterial(), first);
    object->transform()->SetPosition({20, 0, 0});
    Frames();
    EXPECT_EQ(renderer->sharedMaterial(), first);
}

TEST_F(ZoneTest, TraceMaterialStaysWithoutTheFlag) {
    eng::SceneObject* object = Point("Object", {0, 0, 0});
    object->AddComponent<eng::MeshRenderer>();  // the renderer that takes the zone's material
    auto* tracer = object->AddComponent<PathTracer>();
    // Lets the tracer set up its line first, so that the material read next is the one from before
    // any zone took part.
    Frames();
    auto original = tracer->traceLine()->sharedMaterial();
    auto* change = object->AddComponent<ChangeMaterialWhenInsideBounds>();
    change->regions = {{{ColliderZone("A", {0, 0, 0})}, Mat("Zone")}};
    Frames();
    EXPECT_EQ(tracer->traceLine()->sharedMaterial(), original);
    // Shows that the zone did act on the object, so the unchanged trace is due to the flag and not
    // to an idle component.
    EXPECT_EQ(object->GetComponent<eng::MeshRenderer>()->sharedMaterial(), change->regions[0].mat);
}

// on is the expected state. The two tests using this combine the other fields differently, so each
// has its own table.
struct SwitchCase {
    bool emitInsideBounds;
    bool inside;
    bool on;
};

// Emission is on when the flag is set or the emitter is outside. With the flag set it therefore
// stays on outside too, unlike the renderer in the next test.
TEST_F(ZoneTest, EmissionStopsOnlyInsideUnlessAskedToEmitThere) {
    const SwitchCase cases[] = {
        {true, true, true}, {true, false, true}, {false, true, false}, {false, false, true},
    };
    eng::SceneObject* zone = RendererZone("Zone", {0, 0, 0});
    eng::SceneObject* bare = Point("Bare", {10, 0, 0});  // no renderer: not a zone
    for (const SwitchCase& c : cases) {
        eng::SceneObject* emitter = Point("Emitter", c.inside ? eng::Vector3(0.2f, 0, 0) : eng::Vector3(10, 0, 0));
        auto* ps = emitter->AddComponent<eng::ParticleSystem>();
        ps->emissionEnabled = !c.on;
        auto* emission = emitter->AddComponent<EmissionInsideBounds>();
        emission->emitInsideBounds = c.emitInsideBounds;
        // An empty entry and an object without a renderer stand before the real zone. The outside
        // cases put the emitter exactly at Bare's position, so they would fail if Bare counted as
        // a zone.
        emission->cube = {eng::Ref<eng::SceneObject>(), bare, zone};
        Frames();
        EXPECT_EQ(ps->emissionEnabled, c.on) << c.emitInsideBounds << c.inside;
        eng::DestroyImmediate(emitter);
    }
}

// The renderer is on when the flag equals the side: flag true and inside, or flag false and
// outside. The whole table runs twice, once for each kind of zone.
TEST_F(ZoneTest, RendererShownOnTheSideTheFlagNames) {
    const SwitchCase cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, true},
    };
    eng::SceneObject* byCollider = Point("ByCollider", {5, 0, 0});
    byCollider->AddComponent<eng::BoxCollider>();
    for (bool colliderZone : {false, true}) {
        eng::SceneObject* zone = colliderZone ? byCollider : RendererZone("Zone", {0, 0, 0});
        const eng::Vector3 centre = zone->transform()->position();
        for (const SwitchCase& c : cases) {
            // The offset of 0.2 keeps the object within the half-unit reach of the zone, and x =
            // 30 is clear of both zones.
            eng::SceneObject* object = Point("Object", c.inside ? centre + eng::Vector3(0.2f, 0, 0) : eng::Vector3(30, 0, 0));
            auto* renderer = object->AddComponent<eng::MeshRenderer>();
            renderer->SetEnabled(!c.on);
            auto* zones = object->AddComponent<RendererInsideBounds>();
            zones->emitInsideBounds = c.emitInsideBounds;
            zones->cube = {zone};
            Frames();
            EXPECT_EQ(renderer->enabled(), c.on) << colliderZone << c.emitInsideBounds << c.inside;
            eng::DestroyImmediate(object);
        }
    }
}

}  // namespace
}  // namespace tomo::test
