/*
 * Checks the angle arc and the curves with their helpers: the triangle that measures angles, the
 * Bezier points and the lines drawn through them. The angle tests place B and C around a vertex in
 * the horizontal plane, run a frame, and compare vertex counts and positions with values worked
 * out from the whole degrees of the angle. The curve tests do the same with the number of
 * segments, including inputs that are too few or out of range.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/arcs/AngleArcDrawing.h"
#include "kits/math/geometry/arcs/Bezier.h"
#include "kits/math/geometry/arcs/DrawArcLine.h"
#include "kits/math/geometry/arcs/DrawArcLineSeq.h"
#include "kits/math/geometry/arcs/TrianglePoints.h"
#include "tests/kits/math/geometry/GeometryFixture.h"

namespace tomo::test {
namespace {

using eng::Vector3;

constexpr float kPi = 3.14159265f;

// Gives a unit vector turned from x towards z, so 0 is along x and 90 along z. Multiplied by a
// radius, it is the expected place of an arc vertex.
Vector3 AtDegrees(float degrees) {
    return {std::cos(degrees * kPi / 180), 0, std::sin(degrees * kPi / 180)};
}

class Angles : public GeometryTest {
protected:
    // The vertex at the origin, C along x, B at `degrees` from it in the horizontal plane.
    AngleArcDrawing* Arc(float degrees, bool square = false) {
        auto* arc = Point("Vertex", {})->AddComponent<AngleArcDrawing>();
        arc->C = Point("C", {2, 0, 0})->transform();
        // Both sides are 2 long, well past the arc's radius of 0.45, so the expected vertices show
        // that the side length does not set the size of the arc.
        arc->B = Point("B", AtDegrees(degrees) * 2)->transform();
        arc->squareAtAngle = square;
        arc->textAnchor = Point("Label", {9, 9, 9});
        return arc;
    }
};

TEST_F(Angles, VertexCountsFollowTheWholeDegrees) {
    struct Case {
        float degrees;
        bool square;
        int vertices;
    };
    // A round arc has the whole degrees plus 3 vertices: 45.5 gives 45 + 3 = 48. The square is
    // chosen on the truncated angle too, so 90.4 counts as 90 and gets its 5 vertices, while 89.9
    // counts as 89 and is drawn round with 92.
    const Case cases[] = {{45.5f, false, 48}, {90.4f, true, 5}, {89.9f, true, 92}, {90.4f, false, 93}};
    for (const Case& c : cases) {
        AngleArcDrawing* arc = Arc(c.degrees, c.square);
        Frames();
        eng::LineRenderer* lr = arc->lineRenderer();
        ASSERT_EQ(lr->positionCount(), c.vertices) << c.degrees;
        // The corners of the square do not lie on the arc, so the position checks below do not
        // apply to it.
        if (c.vertices == 5) continue;
        ExpectNear(lr->GetPosition(0), {0.45f, 0, 0});                        // on C
        ExpectNear(lr->GetPosition(1), AtDegrees(1) * 0.45f);                 // turning towards B
        ExpectNear(lr->GetPosition(c.vertices - 1), AtDegrees(c.degrees) * 0.45f);  // exactly on B
        eng::DestroyImmediate(arc->gameObject());
    }
}

// Seen from Earth, the two points lie in exactly opposite directions. Their cross product is zero
// and gives no plane to turn in, so the arc needs another axis, or its vertices would become NaN.
// The count is 180 + 3 = 183.
TEST_F(Angles, AStraightAngleStillDrawsAHalfCircle) {
    auto* arc = Point("Earth", {6, 0, 0})->AddComponent<AngleArcDrawing>();
    arc->B = Point("Sun", {0, 0, 0})->transform();
    arc->C = Point("Mars", {7.5f, 0, 0})->transform();
    Frames();
    eng::LineRenderer* lr = arc->lineRenderer();
    ASSERT_EQ(lr->positionCount(), 183);
    for (int i = 0; i < lr->positionCount(); ++i) {
        const Vector3 p = lr->GetPosition(i);
        ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.z));
        EXPECT_NEAR((p - Vector3{6, 0, 0}).magnitude(), 0.45f, 1e-3f);
    }
    const Vector3 mid = lr->GetPosition(91);  // half way round: off the line, in the horizontal plane
    // The sign is left open, because with a straight angle either half circle is a valid answer.
    EXPECT_NEAR(std::fabs(mid.z), 0.45f, 2e-2f);
    EXPECT_NEAR(mid.y, 0, 1e-4f);
}

// Points read from a scene so far out that the angle does not measure (NaN) draw the arc of no
// whole degrees, as points on the vertex do.
TEST_F(Angles, AnAngleThatDoesNotMeasureDrawsNoDegrees) {
    struct Case {
        const char* b;
        const char* c;
    };
    // In the first case the squared length is 1e40, beyond the largest float of about 3.4e38. In
    // the second, B lies on the vertex and its side has no length. Both count as 0 degrees, which
    // leaves 0 + 3 = 3 vertices.
    const Case cases[] = {{"[1e20, 0, 0]", "[1e20, 1, 0]"}, {"[0, 0, 0]", "[2, 0, 0]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        eng::SceneLoader::LoadSceneText(std::string(R"({"objects": [
            {"name": "B", "transform": {"localPosition": )") + c.b + R"(}},
            {"name": "C", "transform": {"localPosition": )" + c.c + R"(}},
            {"name": "Vertex", "components": [{"type": "AngleArcDrawing", "B": {"ref": "B", "component": "Transform"},
                                               "C": {"ref": "C", "component": "Transform"}}]}]})",
                                        "Angle.json", engine->activeScene());
        Frames(3);
        eng::SceneObject* vertex = eng::SceneObject::Find("Vertex");
        ASSERT_NE(vertex, nullptr);
        eng::LineRenderer* lr = vertex->GetComponent<AngleArcDrawing>()->lineRenderer();
        ASSERT_NE(lr, nullptr);
        EXPECT_EQ(lr->positionCount(), 3);
        // The next case loads objects with the same names, so these must be gone at once for Find
        // to return the new ones.
        for (const char* name : {"B", "C", "Vertex"}) eng::DestroyImmediate(eng::SceneObject::Find(name));
    }
}

// The label goes by the square setting alone: at 89.9 the line is drawn round, yet the label still
// sits on the sum of the sides. That sum is not brought to unit length, so near 90 degrees the
// label is about 0.585 along each side.
TEST_F(Angles, SquareModePutsTheLabelAlongTheSumOfTheSides) {
    for (float degrees : {90.4f, 89.9f}) {
        AngleArcDrawing* arc = Arc(degrees, true);
        Frames();
        const Vector3 b = AtDegrees(degrees), c = {1, 0, 0};
        ExpectNear(arc->textAnchor->transform()->position(), (b + c) * (1.3f * 0.45f));
        EXPECT_TRUE(arc->textAnchor->activeSelf());
    }
}

TEST_F(Angles, LabelSitsMidArcAndHidesAtSmallAngles) {
    struct Case {
        float degrees;
        bool shown;
    };
    for (const Case& c : {Case{8, false}, Case{12, true}}) {
        AngleArcDrawing* arc = Arc(c.degrees);
        Frames();
        EXPECT_EQ(arc->textAnchor->activeSelf(), c.shown) << c.degrees;
        // Read from the arc's own triangle, because a measured 12 may come out just below and
        // truncate to 11. The label's degree uses whole division: (12 + 2) / 2 = 7, but (11 + 2) /
        // 2 = 6.
        const int n = static_cast<int>(arc->triangle().AngleA());  // whole degrees, truncated
        ExpectNear(arc->textAnchor->transform()->position(), AtDegrees(static_cast<float>((n + 2) / 2)) * 0.45f);
    }
}

TEST_F(Angles, MissingPointIsLoggedAndNothingIsDrawn) {
    auto* arc = Point("Vertex", {})->AddComponent<AngleArcDrawing>();
    arc->B = Point("B", {1, 0, 0})->transform();
    Frames();
    EXPECT_TRUE(log.Contains("One of the required points ( B or C ) is missing"));
    EXPECT_EQ(arc->lineRenderer(), nullptr);
}

TEST_F(Angles, MissingPointIsLoggedOnEveryFrame) {
    auto* arc = Point("Vertex", {})->AddComponent<AngleArcDrawing>();
    arc->C = Point("C", {1, 0, 0})->transform();
    Frames();
    // Drops what the first frame logged. The text counted below has no blank before its closing
    // bracket, unlike the one in the test above, and the exact comparison keeps the two apart.
    log.Clear();
    for (int frame = 0; frame < 3; ++frame) {
        Frames();
        int lines = 0;
        for (const eng::LogEntry& e : log.entries()) lines += e.text == "One of the required points ( B or C) is missing";
        EXPECT_EQ(lines, 1) << "frame " << frame;
        log.Clear();
    }
}

// The arc is rebuilt only when something it is drawn from changes, and then follows it.
TEST_F(Angles, ArcFollowsItsPointsAndRadius) {
    AngleArcDrawing* arc = Arc(30.5f);
    Frames(2);
    eng::LineRenderer* lr = arc->lineRenderer();
    ASSERT_EQ(lr->positionCount(), 33);
    arc->B->SetPosition(AtDegrees(60.5f) * 2);
    Frames();
    ASSERT_EQ(lr->positionCount(), 63);
    ExpectNear(lr->GetPosition(62), AtDegrees(60.5f) * 0.45f);
    // The label moves with the arc: (60 + 2) / 2 = 31 degrees.
    ExpectNear(arc->textAnchor->transform()->position(), AtDegrees(31) * 0.45f);
    arc->radius = 1;
    Frames();
    ExpectNear(lr->GetPosition(1), AtDegrees(1));
    ExpectNear(lr->GetPosition(62), AtDegrees(60.5f));
    // Neither the points nor the radius change here, so the arc has no reason to be rebuilt; the
    // label must still be put back and shown again.
    arc->textAnchor->transform()->SetPosition({5, 5, 5});
    arc->textAnchor->SetActive(false);
    Frames();  // the label goes back on the arc each frame
    ExpectNear(arc->textAnchor->transform()->position(), AtDegrees(31));
    EXPECT_TRUE(arc->textAnchor->activeSelf());
}

TEST_F(GeometryTest, TriangleAnglesSinesAndCentre) {
    TrianglePoints t;
    // The centre is the mean of the corners, (0 + 3 + 0) / 3 = 1 on x and y. The distance from B
    // to C is the root of 9 + 9.
    t.SetPoints({0, 0, 0}, {3, 0, 0}, {0, 3, 0});
    ExpectNear(t.GetCenter(), {1, 1, 0});
    t.CalculateDistances();
    EXPECT_FLOAT_EQ(t.distAB, 3);
    EXPECT_NEAR(t.distBC, std::sqrt(18.0f), 1e-5f);
    t.SetPoints({0, 0, 0}, {1, 0, 0}, {1, 1, 0});  // right angle at B
    EXPECT_NEAR(t.SenB(), 1, 1e-5f);
    // The third corner is 1 across and the root of 3 up, so its sides are the root of 1 + 3, or 2,
    // like the base.
    t.SetPoints({0, 0, 0}, {2, 0, 0}, {1, std::sqrt(3.0f), 0});  // equilateral: 60 degrees at C
    EXPECT_NEAR(t.CosC(), 0.5f, 1e-5f);
}

// A count of n gives 2n + 1 points, as the two halves share the joint: 1 gives 3 and 5 gives 11.
// The joint lies halfway between the inner points, (1 + 3) / 2 = 2 on x. A negative count or a
// list of two points gives an empty result.
TEST_F(GeometryTest, Bezier4JoinsTwoCurvesAtTheMidpoint) {
    const std::vector<Vector3> p = {{0, 0, 0}, {1, 1, 0}, {3, 1, 0}, {4, 0, 0}};
    const std::vector<Vector3> one = Bezier::Bezier4(p, 1);
    ASSERT_EQ(one.size(), 3u);
    ExpectNear(one[0], p[0]);
    ExpectNear(one[1], {2, 1, 0});
    ExpectNear(one[2], p[3]);
    EXPECT_EQ(Bezier::Bezier4(p, 5).size(), 11u);
    EXPECT_TRUE(Bezier::Bezier4(p, -1).empty());
    EXPECT_TRUE(Bezier::Bezier4({p[0], p[1]}, 3).empty());
}

TEST_F(GeometryTest, ArcLineRunsFromItsObjectToC) {
    auto* arc = Point("A", {})->AddComponent<DrawArcLine>();
    arc->B = Point("B", {1, 1, 0})->transform();
    arc->C = Point("C", {2, 0, 0})->transform();
    Frames();
    eng::LineRenderer* lr = arc->lineRenderer();
    ASSERT_EQ(lr->positionCount(), 21);
    ExpectNear(lr->GetPosition(0), {0, 0, 0});
    // Halfway along, B weighs a half and the two ends a quarter each: x is 0.5 * 1 + 0.25 * 2 = 1
    // and y is 0.5 * 1 = 0.5. The curve is pulled towards B but does not reach it.
    ExpectNear(lr->GetPosition(10), {1, 0.5f, 0});
    ExpectNear(lr->GetPosition(20), {2, 0, 0});
    arc->pointCount = 0;  // clamped to one segment
    Frames();
    EXPECT_EQ(lr->positionCount(), 2);
}

TEST_F(GeometryTest, CurveThroughGuidesHasTheSequenceVertexCounts) {
    struct Case {
        int guides;
        int vertices;
    };
    // Each stretch between two guides takes 20 segments, and neighbours share a vertex: 3 guides
    // give 2 * 20 + 1 = 41. A single guide has no stretch, so nothing is drawn and a message is
    // logged.
    for (const Case& c : {Case{3, 41}, Case{2, 21}, Case{1, 0}, Case{4, 61}}) {
        auto* seq = Point("Curve", {})->AddComponent<DrawArcLineSeq>();
        for (int i = 0; i < c.guides; ++i) seq->guides.push_back(Point("G", {i * 1.0f, (i % 2) * 1.0f, 0})->transform());
        Frames();
        eng::LineRenderer* lr = seq->lineRenderer();
        // With too few guides there may be no renderer at all, which counts as 0 vertices.
        EXPECT_EQ(lr ? lr->positionCount() : 0, c.vertices) << c.guides;
        if (c.guides < 2) {
            EXPECT_TRUE(log.Contains("Not Enought points"));
            continue;
        }
        ExpectNear(lr->GetPosition(0), {0, 0, 0});
        ExpectNear(lr->GetPosition(c.vertices - 1), seq->guides.back()->position());
        ExpectNear(lr->GetPosition(20), seq->guides[1]->position());  // passes through the guides
    }
}

TEST_F(GeometryTest, ScrollingCurveTextureWrapsBothWays) {
    struct Case {
        float speed;
        float bound;
    };
    for (const Case& c : {Case{0.3f, 1}, Case{-0.3f, 1}}) {
        auto* arc = Point("A", {})->AddComponent<DrawArcLine>();
        arc->B = Point("B", {1, 1, 0})->transform();
        arc->C = Point("C", {2, 0, 0})->transform();
        arc->lineMaterial = Textured();
        arc->animate = true;
        arc->pannerSpeed = c.speed;
        Frames(20);
        // The absolute value holds both directions to one bound: a positive speed has to wrap at
        // the upper end and a negative one at the lower.
        EXPECT_LT(std::fabs(arc->counter), c.bound) << c.speed;
    }
}

}  // namespace
}  // namespace tomo::test
