// Ribbons, trails, particles and draw order, without a GL context.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/render/SceneDraw.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng::render {
namespace {

// Checks the vertices that ribbons, trails and particles append for a given viewer, then the
// sorting of draw items and the blend mode and queue behind a shader's name. The append functions
// add to the caller's vector, six vertices for a segment or a particle, so the tests count first
// and then look at positions. This viewer stands at z = -10 and looks along +Z with Y up, so
// geometry that faces it lies flat in the XY plane.
const Viewer kFront{{0, 0, -10}, {0, 0, 1}, {0, 1, 0}, false};

TEST(RibbonTest, TwoTrianglesPerSegmentAcrossTheViewAtTheInterpolatedWidth) {
    std::vector<Vertex> out;
    // Three points make two segments of two triangles, 2 * 2 * 3 = 12 vertices. The width falls
    // from 2 to 0 and the colour goes from red to blue along the line.
    AppendRibbon({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, 2, 0, Color::red, Color::blue, kFront, out);
    ASSERT_EQ(out.size(), 12u);
    float minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : out) {
        EXPECT_NEAR(v.position.z, 0, 1e-5f);  // the ribbon faces the viewer
        // Measures the width at the first point alone; the comma puts both updates under the one
        // condition.
        if (v.position.x < 1e-4f) minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(maxY - minY, 2, 1e-4f);  // full start width at the first point
    for (const Vertex& v : out)
        if (v.position.x > 3.9f) {
            EXPECT_NEAR(v.position.y, 0, 1e-4f);  // zero width at the end
            EXPECT_NEAR(v.color.b, 1, 1e-5f);
        }
}

TEST(RibbonTest, FewerThanTwoPointsDrawNothing) {
    std::vector<Vertex> out;
    AppendRibbon({}, 1, 1, Color::white, Color::white, kFront, out);
    AppendRibbon({{1, 2, 3}}, 1, 1, Color::white, Color::white, kFront, out);
    AppendRibbon({{1, 2, 3}, {1, 2, 3}}, 1, 1, Color::white, Color::white, kFront, out);  // no NaN
    for (const Vertex& v : out) EXPECT_FALSE(std::isnan(v.position.x));
    // One vector collects the three calls: the first two add nothing, while two equal points still
    // count as a segment and give six vertices.
    EXPECT_EQ(out.size(), 6u);
}

TEST(RibbonTest, LookingAlongTheLineStillGivesAWidth) {
    std::vector<Vertex> out;
    // The view direction is parallel to the line, so the cross product that would give the
    // sideways direction is zero, and normalising it would yield NaN. The ribbon needs another
    // direction to spread in.
    Viewer along{{0, 0, -10}, {0, 0, 1}, {0, 1, 0}, true};
    AppendRibbon({{0, 0, 0}, {0, 0, 5}}, 1, 1, Color::white, Color::white, along, out);
    ASSERT_EQ(out.size(), 6u);
    for (const Vertex& v : out) EXPECT_FALSE(std::isnan(v.position.x));
    EXPECT_GT(std::abs(out[0].position.x - out[1].position.x) + std::abs(out[0].position.y - out[1].position.y), 0.5f);
}

// Trails and particles live on scene objects, so these tests need an engine, unlike the plain
// ribbon tests.
class StreamTest : public test::EngineTest {};

TEST_F(StreamTest, TrailStartsAtItsNewestPoint) {
    SceneObject* o = SceneObject::Create("Comet");
    auto* trail = o->AddComponent<TrailRenderer>();
    // Smaller than the step of 1 a frame, so none of the four positions is skipped.
    trail->minVertexDistance = 0.5f;
    trail->startWidth = 2;
    trail->endWidth = 0;
    for (int x = 0; x <= 3; ++x) {
        o->transform()->SetPosition({float(x), 0, 0});
        Frames(1);
    }
    ASSERT_EQ(trail->positionCount(), 4);
    std::vector<Vertex> out;
    AppendTrail(*trail, kFront, out);
    // Four points, three segments: 3 * 6 = 18. The start width belongs to the newest point, x = 3,
    // so the trail tapers towards the oldest at x = 0.
    ASSERT_EQ(out.size(), 18u);
    for (const Vertex& v : out) {
        if (v.position.x > 2.9f) {
            EXPECT_NEAR(std::abs(v.position.y), 1, 1e-4f);  // the head: full width
        }
        if (v.position.x < 0.1f) {
            EXPECT_NEAR(v.position.y, 0, 1e-4f);  // the tail: none
        }
    }
}

TEST_F(StreamTest, LocalParticlesFollowTheirObjectAsCameraFacingQuads) {
    SceneObject* o = SceneObject::Create("Sparks");
    o->transform()->SetPosition({5, 0, 0});
    auto* particles = o->AddComponent<ParticleSystem>();
    particles->shape = ParticleShape::Point;
    // With a point shape, no speed and no steady emission, the particles sit exactly on their
    // object and number just what Emit asks for.
    particles->startSpeed = 0;
    particles->startSize = 2;
    particles->rateOverTime = 0;
    particles->Emit(3);
    std::vector<Vertex> out;
    AppendParticles(*particles, kFront, out);
    ASSERT_EQ(out.size(), 18u);
    for (const Vertex& v : out) {
        // Size 2 is the full side, so the corners lie 1 away from the object's x of 5, at 4 and 6;
        // a quad left at the world origin would fail.
        EXPECT_NEAR(std::abs(v.position.x - 5), 1, 1e-4f);
        EXPECT_NEAR(std::abs(v.position.y), 1, 1e-4f);
        EXPECT_NEAR(v.position.z, 0, 1e-4f);  // facing a viewer that looks along +Z
    }
}

TEST_F(StreamTest, StartRotationTurnsTheQuads) {
    SceneObject* o = SceneObject::Create("Flakes");
    auto* particles = o->AddComponent<ParticleSystem>();
    particles->shape = ParticleShape::Point;
    particles->startSpeed = 0;
    particles->startSize = 2;
    particles->startRotation = 45;
    particles->rateOverTime = 0;
    particles->Emit(1);
    std::vector<Vertex> out;
    AppendParticles(*particles, kFront, out);
    ASSERT_EQ(out.size(), 6u);
    for (const Vertex& v : out) {
        // A square of side 2 turned by 45 degrees: its corners lie on the axes, sqrt(2) out.
        const bool onX = std::abs(v.position.y) < 1e-4f, onY = std::abs(v.position.x) < 1e-4f;
        EXPECT_TRUE(onX || onY) << v.position.x << " " << v.position.y;
        // One of the two terms is about zero, so the sum is the corner's distance, 1.414. An
        // unturned square would have corners at (1, 1), off the axes and with a sum of 2.
        EXPECT_NEAR(std::abs(v.position.x) + std::abs(v.position.y), std::sqrt(2.0f), 1e-4f);
    }
}

// The sequence stands for the place in the scene and also identifies the item after sorting.
DrawItem Item(int queue, float distance, int order, size_t sequence) {
    DrawItem d;
    d.queue = queue;
    d.distance = distance;
    d.sortingOrder = order;
    d.sequence = sequence;
    return d;
}

TEST(DrawOrderTest, QueuesFirstThenTransparentBackToFrontWithinSortingOrder) {
    std::vector<DrawItem> items = {
        Item(3000, 1, 0, 0), Item(2000, 1, 0, 1), Item(3000, 9, 0, 2), Item(2000, 9, 0, 3),
        Item(1000, 5, 0, 4), Item(3000, 20, 1, 5), Item(4000, 0, 0, 6),
    };
    // Queue 1000 puts 4 first. In queue 2000 the distances 1 and 9 are ignored, giving 1, 3. In
    // queue 3000 the farther 2 precedes 0, and 5 follows them despite its distance of 20, because
    // its sorting order is 1. Queue 4000 ends with 6.
    SortDrawItems(items);
    std::vector<size_t> order;
    for (auto& i : items) order.push_back(i.sequence);
    // Opaque ones keep scene order; transparent ones go far to near, higher sorting order later.
    EXPECT_EQ(order, (std::vector<size_t>{4, 1, 3, 2, 0, 5, 6}));
}

TEST(DrawOrderTest, BlendingFollowsTheModeOrATransparentQueue) {
    // Either condition is enough: an opaque mode blends at queue 3000, and an alpha mode blends
    // even at 2000. Cutout at 2450 meets neither.
    EXPECT_FALSE(Blends({Look::Lit, Blend::Opaque}, 2000));
    EXPECT_FALSE(Blends({Look::Unlit, Blend::Cutout}, 2450));
    EXPECT_TRUE(Blends({Look::Lit, Blend::Opaque}, 3000));
    EXPECT_TRUE(Blends({Look::Unlit, Blend::Alpha}, 2000));
    EXPECT_TRUE(Blends({Look::Additive, Blend::Add}, 3000));
}

TEST(ShaderNameTest, SystemShaderNamesAreKnownWithTheirQueues) {
    struct Case {
        const char* name;
        Look look;
        Blend blend;
        int queue;
    };
    const Case cases[] = {
        {"Custom/UnlitDiffuse", Look::Unlit, Blend::Opaque, 2000},
        {"Custom/UnlitTransparent", Look::Unlit, Blend::Alpha, 3000},
        {"Custom/Outline", Look::Outlined, Blend::Opaque, 2000},
        {"Particles/Additive", Look::Additive, Blend::Add, 3000},
        {"Standard", Look::Lit, Blend::Opaque, 2000},
        {"Diffuse", Look::Lit, Blend::Opaque, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderMode m = ModeOf(c.name);
        EXPECT_EQ(m.look, c.look);
        EXPECT_EQ(m.blend, c.blend);
        // Stops here if the name is unknown, before a material is made from it.
        ASSERT_NE(Shader::Find(c.name), nullptr);
        // The material is new and its queue untouched, so the number comes from the shader's name.
        EXPECT_EQ(Material(c.name).renderQueue(), c.queue);
    }
}

}  // namespace
}  // namespace eng::render
