/*
 * Exercises the morph between flat map and globe on a small hand-built scene. The fixture wires a
 * camera, a map with its control behaviours, a one-triangle piece and a marker, and each test on
 * it makes its own morph from them. A test changes the fold with SetProp or ToggleMode, runs
 * frames where scene objects must follow, and reads back the fold, configuration, orbit limits and
 * marker. The last test needs no morph object and calls the camera-to-map conversion directly.
 */
#include <cmath>
#include <vector>

#include "camera/core/MCam.h"
#include "camera/motion/MCTRotateAround.h"
#include "camera/motion/MCTSelectMoveTo.h"
#include "camera/rig/MCAMoveCentre.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "camera/selection/reactions/MCTToggleConfig.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/meshes/Mesh.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/globe/PlanoParaEsfera.h"
#include "tests/kits/math/geometry/GeometryFixture.h"

namespace tomo::test {
namespace {

using eng::Vector3;

// A map object with its camera set-up, orbit and centre-pan behaviours and the "Plane" and
// "Sphere" configurations, a camera controller, and the morph beside the map.
class Morph : public GeometryTest {
protected:
    Morph() {
        root = eng::SceneObject::Create("World");
        eng::SceneObject* camObject = Point("Main Camera", {0, 0, -10});
        camObject->tag = "MainCamera";
        camObject->AddComponent<eng::Camera>();
        cam = camObject->AddComponent<MCam>();
        cam->delayRestore = false;
        map = Point("Map", {}, root);
        setup = map->AddComponent<MCTGDefault>();
        rotator = map->GetComponent<MCTRotateAround>();  // the set-up adds its orbit behaviour
        if (!rotator) rotator = map->AddComponent<MCTRotateAround>();
        pan = map->AddComponent<MCAMoveCentre>();
        pan->targetCentre = Point("PanCentre", {}, map)->transform();
        auto* configs = map->AddComponent<MCTToggleConfig>();
        configs->mctgDefault = setup;
        configs->camConfigs.resize(2);
        configs->camConfigs[0].title = "Plane";
        // 10 differs from the 0 that ExpectPlane wants in maxXAngle, so the check fails if this
        // configuration's limit is what the orbit behaviour ends up with.
        configs->camConfigs[0].minX = configs->camConfigs[0].maxX = 10;  // the morph's limits win
        configs->camConfigs[1].title = "Sphere";
        toggles = configs;
        piece = Point("Piece", {0, 0, -1}, root);
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetTriangles({0, 1, 2});
        piece->AddComponent<eng::MeshFilter>()->sharedMesh = mesh;
        piece->AddComponent<eng::MeshRenderer>();
        marker = Point("Marker", {0.5f, 0, -1}, root);
    }
    // Builds the morph on an inactive object so that its centre, fold axis, targets and rig are in
    // place before SetActive(true) starts it. Activating first would let it start with empty
    // fields. Passing false leaves mctg unset.
    PlanoParaEsfera* MakeMorph(bool withRig = true) {
        eng::SceneObject* o = Point("Globe", {}, root);
        o->SetActive(false);
        auto* m = o->AddComponent<PlanoParaEsfera>();
        m->centre = Point("GlobeCentre", {}, root)->transform();
        m->foldingAxis = Point("Fold", {0, 0, -1}, root)->transform();
        // The same piece is listed twice; AMapPieceListedTwiceIsBentOnce depends on this repeat.
        m->targetMeshs = {piece->transform(), piece->transform()};
        m->targetObjects = {marker->transform()};
        if (withRig) m->mctg = setup;
        o->SetActive(true);
        return m;
    }
    void ExpectPlane(PlanoParaEsfera* m) {
        EXPECT_FLOAT_EQ(m->prop, 0);
        EXPECT_EQ(toggles->currentConfigIndex, 0);
        EXPECT_EQ(rotator->maxXAngle, 0);
        EXPECT_EQ(rotator->minYAngle, 0);
        EXPECT_TRUE(pan->enabled());
    }
    void ExpectSphere(PlanoParaEsfera* m) {
        EXPECT_FLOAT_EQ(m->prop, 1);
        EXPECT_EQ(toggles->currentConfigIndex, 1);
        EXPECT_EQ(rotator->minXAngle, -180);
        EXPECT_EQ(rotator->maxYAngle, 75);
        EXPECT_FALSE(pan->enabled());
    }

    eng::SceneObject* root = nullptr;
    eng::SceneObject* map = nullptr;
    eng::SceneObject* piece = nullptr;
    eng::SceneObject* marker = nullptr;
    MCam* cam = nullptr;
    MCTGDefault* setup = nullptr;
    MCTRotateAround* rotator = nullptr;
    MCAMoveCentre* pan = nullptr;
    MCTToggleConfig* toggles = nullptr;
};

TEST_F(Morph, StartsFlatOnThePlaneConfigurationAndTogglesBothWays) {
    PlanoParaEsfera* m = MakeMorph();
    Frames(3);
    ExpectPlane(m);
    ASSERT_NE(m->cameraPosition(), nullptr);
    EXPECT_EQ(m->cameraPosition()->name(), "CameraPos");
    m->ToggleMode();
    Frames(3);
    ExpectSphere(m);
    EXPECT_NE(marker->transform()->position().z, -1.0f);  // the marker followed the fold
    m->ToggleMode();
    Frames(3);
    ExpectPlane(m);
    // The marker is back at its starting point: a fold and unfold must not leave it displaced, as
    // would happen if each fold began from the last position.
    ExpectNear(marker->transform()->position(), {0.5f, 0, -1});
}

// ToggleMode picks its direction from the current fold. At 0.95 the shape counts as the globe, so
// it goes to 0; at 0.5 it counts as flat, so it goes to 1. No frame runs before prop is read, so
// the toggle must set it at once.
TEST_F(Morph, AFoldAboveNineTenthsCountsAsTheGlobe) {
    PlanoParaEsfera* m = MakeMorph();
    Frames(2);
    m->SetProp(0.95f);
    Frames();
    m->ToggleMode();
    EXPECT_FLOAT_EQ(m->prop, 0);
    m->SetProp(0.5f);
    Frames();
    m->ToggleMode();
    EXPECT_FLOAT_EQ(m->prop, 1);
}

// No frame runs before the counts, so the repeat is dropped and the bender made during activation.
// The bender is a component of the morph's own object, not of the piece it bends.
TEST_F(Morph, AMapPieceListedTwiceIsBentOnce) {
    PlanoParaEsfera* m = MakeMorph();
    EXPECT_EQ(m->targetMeshs.size(), 1u);
    EXPECT_EQ(m->benderCount(), 1);
    EXPECT_EQ(m->gameObject()->GetComponents<MeshToCilinder>().size(), 1u);
}

TEST_F(Morph, WithoutACameraRigItLogsAndStaysFlat) {
    PlanoParaEsfera* m = MakeMorph(false);
    Frames(2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no camera rig"));
    EXPECT_FLOAT_EQ(m->prop, 0);
    m->ToggleMode();
    EXPECT_FLOAT_EQ(m->prop, 0);
}

TEST_F(Morph, TheButtonKeepsTheSelectionAndSelectsNothingWhenNothingWasSelected) {
    PlanoParaEsfera* m = MakeMorph();
    Frames(2);
    auto* button = Point("Button", {})->AddComponent<SpherifierButton>();
    button->esferificador = m;
    button->ToggleMode();
    // Nothing was selected before the press, so nothing may be selected after it, although the
    // fold still goes to 1. The second press starts with the map selected and must leave it so.
    EXPECT_EQ(cam->targetObject.get(), nullptr);
    EXPECT_FLOAT_EQ(m->prop, 1);
    cam->Select(map);
    Frames(2);
    button->ToggleMode();
    EXPECT_EQ(cam->targetObject.get(), map);
    EXPECT_FLOAT_EQ(m->prop, 0);
}

struct CameraCase {
    const char* where;
    Vector3 offset;  // from the globe's centre
    float x, y;      // on the flat map, in half extents
};

// Longitude is divided by 180 degrees and latitude by 90, so 90 degrees right gives x = 0.5 and
// the pole gives y = 1. Longitude 270 counts as -90 and gives -0.5. Distance drops out: offsets of
// 5 and 2 straight ahead both give (0, 0).
TEST_F(GeometryTest, CameraOnTheGlobeConvertsToItsMapPoint) {
    eng::Transform* centre = Point("Centre", {})->transform();
    const CameraCase cases[] = {
        {"ahead, level", {0, 0, 5}, 0, 0},
        {"right (longitude 90)", {5, 0, 0}, 0.5f, 0},
        {"left (longitude 270)", {-5, 0, 0}, -0.5f, 0},
        {"above the north pole", {0, 5, 0}, 0, 1},
        {"over the equator, ahead", {0, 0, 2}, 0, 0},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.where);
        const eng::Vector2 p = PlanoParaEsfera::PlanePointFor(*centre, c.offset, {1, 1});
        EXPECT_NEAR(p.x, c.x, 1e-4f);
        EXPECT_NEAR(p.y, c.y, 1e-4f);
    }
}

}  // namespace
}  // namespace tomo::test
