/*
 * Checks that distance reports travel from a monitor to the behaviours that use them, and that
 * these turn a distance into scale, alpha or speed. The fixture sets two points 4 apart and puts
 * the monitor on a third object; the tests add a probe or listener, move point b and run frames,
 * because a report follows the first frame or a movement. The inverse factor is also tested alone,
 * since zero distance must not give infinity.
 */
#include <cmath>

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/spatial/DistanceListeners.h"
#include "tests/objects/spatial/SpatialFixture.h"

namespace tomo::test {

// Registered once here, with the two handlers that receive messages; SpatialFollowTest.cpp uses
// the same probe.
TOMO_REGISTER(SpatialProbe, eng::Behaviour, methods(DistanceChanged, DoUpdate))

namespace {

class SpatialDistanceTest : public SpatialTest {
protected:
    SpatialDistanceTest() {
        a = Point("A", {0, 0, 0});
        b = Point("B", {4, 0, 0});
        // Off the line between the points, so a behaviour that moves the listener to the middle
        // shows a clear change.
        listener = Point("Listener", {9, 9, 9});
        monitor = listener->AddComponent<DistanceMonitor>();
        monitor->pos1 = a->transform();
        monitor->pos2 = b->transform();
    }
    eng::SceneObject *a, *b, *listener;
    DistanceMonitor* monitor;
};

TEST_F(SpatialDistanceTest, StillPointsReportOnceThenAgainOnMovement) {
    auto* probe = listener->AddComponent<SpatialProbe>();
    Frames(3);
    ASSERT_EQ(probe->reports.size(), 1u);
    EXPECT_FLOAT_EQ(probe->reports[0].distance, 4);
    ExpectNear(probe->reports[0].middle, {2, 0, 0});
    b->transform()->SetPosition({0, 3, 0});
    Frames(2);
    ASSERT_EQ(probe->reports.size(), 2u);
    EXPECT_FLOAT_EQ(probe->reports[1].distance, 3);
}

TEST_F(SpatialDistanceTest, BroadcastReachesTheSendersChildren) {
    eng::SceneObject* child = Point("Child", {}, listener);
    auto* probe = child->AddComponent<SpatialProbe>();
    Frames();
    EXPECT_TRUE(probe->reports.empty());
    monitor->broadcast = true;
    // Still points send no second report, so b has to move before the new broadcast setting can
    // show an effect.
    b->transform()->SetPosition({5, 0, 0});
    Frames();
    EXPECT_EQ(probe->reports.size(), 1u);
}

TEST_F(SpatialDistanceTest, FitScaleScalesUnlockedAxesAndSitsInTheMiddle) {
    listener->transform()->SetLocalScale({1, 7, 1});
    // Distance 4 × sizeProp 0.5 gives 2 for x and z.
    auto* fit = listener->AddComponent<FitScale>();
    fit->sizeProp = 0.5f;
    fit->lockScaleY = true;
    Frames();
    // startSize is (1, 7, 1); y is locked and keeps its current value.
    ExpectNear(listener->transform()->localScale(), {2, 7, 2});
    ExpectNear(listener->transform()->position(), {2, 0, 0});
}

struct FactorCase {
    float distance;
    bool invert;
    float expected;
};

// Inverting 0.5 gives 2, but 0 and the tiny 1e-7 give 0 instead of infinity or ten million.
TEST(SpatialDistanceFactor, InverseIsDefinedAtZero) {
    const FactorCase cases[] = {
        {4, false, 4}, {0.5f, true, 2}, {0, false, 0}, {0, true, 0}, {1e-7f, true, 0}, {2, true, 0.5f},
    };
    for (const FactorCase& c : cases) {
        const float v = DistanceFactor(c.distance, c.invert);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_FLOAT_EQ(v, c.expected) << c.distance << (c.invert ? " inverted" : "");
    }
}

TEST_F(SpatialDistanceTest, SmashAlphaAtZeroDistanceInvertedFallsBackToTheOffset) {
    listener->AddComponent<eng::MeshRenderer>();
    auto* smash = listener->AddComponent<SmashAlpha>();
    smash->invert = true;
    smash->alphaProp = 0.25f;
    smash->alphaOffset = 0.3f;
    b->transform()->SetPosition({0.5f, 0, 0});
    Frames();
    eng::Color c = listener->GetComponent<eng::Renderer>()->material()->color();
    EXPECT_FLOAT_EQ(c.a, 2 * 0.25f + 0.3f);
    b->transform()->SetPosition({0, 0, 0});
    Frames();
    // c is a copy of the colour, so it must be read again after the second move.
    c = listener->GetComponent<eng::Renderer>()->material()->color();
    EXPECT_FLOAT_EQ(c.a, 0.3f);
    EXPECT_FLOAT_EQ(c.r, 1);
}

TEST_F(SpatialDistanceTest, SmashSpeedSetsTheMoversSpeed) {
    const eng::TypeInfo* moverType = eng::Registry::Find("Mover");
    if (!moverType) GTEST_SKIP() << "no Mover type in this build";
    auto* mover = static_cast<eng::Behaviour*>(Point("Moving", {})->AddComponent(*moverType));
    auto* smash = listener->AddComponent<SmashSpeed>();
    smash->invert = true;
    smash->speedOffset = 1;
    smash->speedProp = 3;
    // The empty first slot must be skipped without keeping the mover behind it from its speed.
    smash->movers = {eng::Ref<eng::Behaviour>(), mover};
    b->transform()->SetPosition({0.5f, 0, 0});
    Frames();
    const eng::FieldInfo* speed = moverType->FindField("speed");
    ASSERT_NE(speed, nullptr);
    // Distance 0.5 inverted is 2, so the speed is 1 + 2 × 3 = 7; at zero distance just the offset
    // 1 remains.
    EXPECT_FLOAT_EQ(*eng::ValueAs<float>(speed->get(mover)), 1 + 2 * 3);
    b->transform()->SetPosition({0, 0, 0});
    Frames();
    EXPECT_FLOAT_EQ(*eng::ValueAs<float>(speed->get(mover)), 1);
}

}  // namespace
}  // namespace tomo::test
