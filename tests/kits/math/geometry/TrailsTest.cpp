/*
 * Checks the lines that change over time: a point list that can be edited and split, the trail
 * behind a moving object, a path through given points, a bent arc and a line that keeps its
 * apparent width. The trail tests share a fixture whose mover is stepped one frame at a time, so a
 * step can be matched to a point in the trail. Expected counts follow from the number of steps and
 * the limits set on the tracer.
 */
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/AnnotationLineRenderer.h"
#include "kits/math/geometry/ArcRenderer.h"
#include "kits/math/geometry/LineConstantSize.h"
#include "kits/math/geometry/PathTracer.h"
#include "kits/math/geometry/PathTracerByPoints.h"
#include "kits/science/effects/AlterMaterialRenderQueue.h"
#include "objects/animation/AnimatorControl.h"
#include "tests/kits/math/geometry/GeometryFixture.h"

namespace tomo::test {
namespace {

using eng::Vector3;

// AnnotationLineRenderer

class PolyLine : public GeometryTest {
protected:
    // Init receives its values at once, so the tests can read points and widths without running a
    // frame first.
    AnnotationLineRenderer* Line(std::vector<Vector3> points, eng::SceneObject* parent = nullptr) {
        auto* l = Point("Annotation", {}, parent)->AddComponent<AnnotationLineRenderer>();
        l->Init(0.01f, mat, points);
        return l;
    }
    // Compares the points the line keeps with those its renderer draws. The size assertion returns
    // from this helper on a mismatch, so the loop does not read vertices the renderer lacks.
    static void ExpectShown(const AnnotationLineRenderer* l) {
        const auto& p = l->GetPositions();
        ASSERT_EQ(l->lineRenderer()->positionCount(), static_cast<int>(p.size()));
        for (size_t i = 0; i < p.size(); ++i) ExpectNear(l->lineRenderer()->GetPosition(static_cast<int>(i)), p[i]);
    }
    std::shared_ptr<eng::Material> mat = std::make_shared<eng::Material>("Unlit/Color");
};

// An index below the count replaces, an index equal to the count appends, and one further on is
// refused. With three points, 1 replaces and 3 appends; with four, 7 would leave a gap, so the
// list stays at 4 and a message is logged.
TEST_F(PolyLine, SetPositionAppendsReplacesOrRefusesBeyondTheEnd) {
    AnnotationLineRenderer* l = Line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    l->SetPosition(1, {1, 1, 0});
    l->SetPosition(3, {3, 0, 0});
    ExpectShown(l);
    EXPECT_EQ(l->count(), 4);
    // Cleared so that the message found below can come only from the refused call.
    log.Clear();
    l->SetPosition(7, {9, 9, 9});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Problem here, count is 4 and index is 7"));
    EXPECT_EQ(l->count(), 4);
    EXPECT_EQ(l->material, mat);  // the asset itself
}

// The index given is the first point kept: 1 drops only the point at 0. Passing the count, 2 by
// then, keeps none, and a call on the empty list must leave it empty.
TEST_F(PolyLine, RemoveAllPointsBeforeKeepsTheTailAndEmptiesAtTheCount) {
    AnnotationLineRenderer* l = Line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    l->RemoveAllPointsBefore(1);
    ExpectShown(l);
    ExpectNear(l->GetPositions().front(), {1, 0, 0});
    l->RemoveAllPointsBefore(l->count());
    EXPECT_EQ(l->count(), 0);
    l->RemoveAllPointsBefore(0);  // empty: nothing
    ExpectShown(l);
}

TEST_F(PolyLine, OrthographicMainCameraScalesTheWidth) {
    auto* cam = Point("Camera", {})->AddComponent<eng::Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->orthographic = true;
    cam->orthographicSize = 2;
    // The camera must be set up before this call, as no frame runs between Init and the checks.
    // With an orthographic size of 2, the 0.01 passed to Init comes out as 0.1, and the minimum
    // piece length takes the same value.
    AnnotationLineRenderer* l = Line({});
    EXPECT_FLOAT_EQ(l->width, 0.1f);
    EXPECT_FLOAT_EQ(l->lineRenderer()->startWidth, 0.1f);
    EXPECT_FLOAT_EQ(l->minLenghtAtSplit, 0.1f);
}

TEST_F(PolyLine, SplitAtLeavesThePiecesLongEnoughAndHidesTheLine) {
    struct Case {
        int index;
        float size;
        int pieces;
    };
    // Points every 0.1 along x from 0 to 1; the pieces must be at least 0.01 long.
    const Case cases[] = {
        {5, 0.15f, 2},   // 0..0.3 and 1..0.7
        {0, 0.15f, 1},   // nothing before: only the back piece
        {1, 0.15f, 1},   // before is -1
        {9, 0.15f, 1},   // after is the last point: no back piece
    };
    for (const Case& c : cases) {
        eng::SceneObject* parent = Point("Parent", {});
        std::vector<Vector3> points;
        for (int i = 0; i <= 10; ++i) points.push_back({i * 0.1f, 0, 0});
        AnnotationLineRenderer* l = Line(points, parent);
        l->SplitAt(c.index, c.size);
        EXPECT_FALSE(l->gameObject()->activeSelf());
        // Pieces are counted before a frame runs, because those that are too short go away only at
        // the end of one.
        int pieces = 0;
        for (eng::SceneObject* child : parent->children())
            if (child->name == "line") ++pieces;
        EXPECT_EQ(pieces, c.pieces) << c.index;
        // The cut reaches 0.15 to both sides of 0.5, from 0.35 to 0.65, so the nearest points
        // outside it are 0.3 and 0.7. The back piece is the last child added and is stored from
        // the far end towards the cut, so its first point is 1 and its last is 0.7.
        if (c.index == 5) {
            auto* back = parent->children().back()->GetComponent<AnnotationLineRenderer>();
            ExpectNear(back->GetPositions().front(), {1, 0, 0});
            ExpectNear(back->GetPositions().back(), {0.7f, 0, 0});
        }
    }
    // A piece below the minimum length is dropped at the end of the frame.
    eng::SceneObject* parent = Point("Short", {});
    AnnotationLineRenderer* l = Line({{0, 0, 0}, {0.005f, 0, 0}, {1, 0, 0}}, parent);
    l->minLenghtAtSplit = 0.01f;
    // Index 2 is the last point, so there is no back piece. The front piece runs from 0 to 0.005,
    // which is shorter than the minimum of 0.01.
    l->SplitAt(2, 0.5f);
    Frames();
    EXPECT_EQ(parent->childCount(), 1u);  // only the hidden line itself
}

// PathTracer

class Trail : public GeometryTest {
protected:
    // The material is set before the frame that starts the tracer, so the first trail is built
    // with it. Member initialisers run before this body, so mat already exists here.
    Trail() {
        mover = Point("Comet", {});
        tracer = mover->AddComponent<PathTracer>();
        tracer->traceMaterial = mat;
        Frames();
    }
    // Runs one frame after each step, so the tracer sees the steps one by one and not as a single
    // long jump.
    void MoveBy(Vector3 d, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            mover->transform()->SetPosition(mover->transform()->position() + d);
            Frames();
        }
    }
    // Asks the tracer for its trail on every call, because Clear puts a new trail in place and a
    // kept pointer would go stale.
    int Count() const { return tracer->trail()->count(); }

    std::shared_ptr<eng::Material> mat = std::make_shared<eng::Material>("Unlit/Color");
    eng::SceneObject* mover = nullptr;
    PathTracer* tracer = nullptr;
};

TEST_F(Trail, StartsWithOnePointAndIgnoresTinyMoves) {
    EXPECT_EQ(Count(), 1);
    ASSERT_NE(mover->FindChild("PathTracer"), nullptr);
    EXPECT_FLOAT_EQ(tracer->traceLine()->startWidth, 0.01f);  // oldest thin, newest thick
    EXPECT_FLOAT_EQ(tracer->traceLine()->endWidth, 0.04f);
    // A move of 0.01 adds nothing. The three moves of 0.1 that follow add a point each, which
    // makes 1 + 3 = 4.
    MoveBy({0.01f, 0, 0});
    EXPECT_EQ(Count(), 1);
    MoveBy({0.1f, 0, 0}, 3);
    EXPECT_EQ(Count(), 4);
}

TEST_F(Trail, AJumpRestartsTheTrailAtTheNewPosition) {
    struct Case {
        float maxContinuous;
        float velocity;  // animation speed; negative: no animation control
        float step;
        int countAfter;
    };
    const Case cases[] = {
        {2, -1, 1, 3},   // steps below the limit extend
        {2, -1, 3, 1},   // a step of 3 restarts
        {2, 0, 0.5f, 1}, // a still animation: every move restarts
        {0, -1, 50, 3},  // no limit: never cut
    };
    for (const Case& c : cases) {
        tracer->Clear();
        tracer->traceSize = 1000;  // no trimming here
        tracer->maxContinuousDistance = c.maxContinuous;
        if (c.velocity >= 0) {
            auto* anim = mover->GetComponent<AnimatorControl>();
            // The mover lives through all the cases, so the animation components are looked up
            // first and added only when absent.
            if (!anim) {
                auto* clips = mover->AddComponent<eng::Animation>();
                clips->AddClip(std::make_shared<eng::AnimationClip>(), "Orbit");
                anim = mover->AddComponent<AnimatorControl>();
            }
            mover->GetComponent<eng::Animation>()->GetStateAt(0)->speed = c.velocity;
            tracer->animationControl = anim;
        } else {
            tracer->animationControl = nullptr;
        }
        // Lets the cleared trail settle at its single point before the moves are counted: two
        // steps that extend it give 1 + 2 = 3, and a step that restarts it brings the count back
        // to 1.
        Frames();
        MoveBy({c.step, 0, 0}, 2);
        EXPECT_EQ(Count(), c.countAfter) << c.maxContinuous << " " << c.step;
        ExpectNear(tracer->trail()->GetPositions().back(), mover->transform()->position());
    }
}

// Four moves leave five points. After the pause the first update keeps just one, so the old path
// is not joined to the place where tracing resumes.
TEST_F(Trail, APauseCollapsesToTheNewestPoint) {
    MoveBy({0.5f, 0, 0}, 4);
    EXPECT_EQ(Count(), 5);
    tracer->SetEnabled(false);
    Frames(40);  // more than half a second
    tracer->SetEnabled(true);
    Frames();
    EXPECT_EQ(Count(), 1);
}

TEST_F(Trail, VanishDropsTheOldestPointAboutOncePerSecond) {
    tracer->vanishTime = 1;
    MoveBy({0.5f, 0, 0}, 6);
    // Read after the moves, since the vanishing time is already running during them; the checks
    // below compare with this count and not with a fixed 7.
    const int before = Count();
    Frames(60, 1.0f / 60);  // one second standing still
    EXPECT_EQ(Count(), before - 1);
    // Together with the first 60 this makes 122 frames, about 2.03 seconds, so the second drop has
    // surely come due despite rounding, while a third is still far off.
    Frames(62, 1.0f / 60);
    EXPECT_EQ(Count(), before - 2);
}

TEST_F(Trail, TrimsFromTheOldestEndToJustOverTheCap) {
    tracer->traceSize = 2;
    // The mover ends at 5. Four steps measure exactly 2, which is not over the cap, so a fifth is
    // kept: 2.5 long, with its oldest point at 5 - 2.5 = 2.5.
    MoveBy({0.5f, 0, 0}, 10);
    // Five steps of 0.5 are the shortest run longer than 2.
    EXPECT_EQ(Count(), 6);
    ExpectNear(tracer->trail()->GetPositions().front(), {2.5f, 0, 0});
}

// A length set by code past the cap, or one that compares with nothing, trims as the cap does.
TEST_F(Trail, ALengthSetByCodePastTheCapTrimsAtTheCap) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for being larger than the cap would let it through.
    for (float size : {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(size);
        tracer->Clear();
        tracer->traceSize = size;
        MoveBy({400, 0, 0}, 10);
        EXPECT_EQ(Count(), 4);  // three steps of 400 are the shortest run longer than 1000
    }
}

// Steps just past the spacing of points, with the longest trail: the count stops at its most.
TEST_F(Trail, ATrailOfSlowStepsHoldsAtMostItsPoints) {
    tracer->traceSize = PathTracer::kMostTraceSize;
    // With the starting point this offers 11 points more than the limit. The oldest must give way,
    // as the newest still has to match the mover.
    MoveBy({0.011f, 0, 0}, PathTracer::kMostPoints + 10);
    EXPECT_EQ(Count(), PathTracer::kMostPoints);
    ExpectNear(tracer->trail()->GetPositions().back(), mover->transform()->position());
}

// The shift applies to a copy of the material, so other users of the shared one keep their queue.
// Three clears must still give -5 in total; shifting the previous copy again would reach -15.
TEST_F(Trail, RepeatedClearsShiftTheQueueOnceOnAPerTrailCopy) {
    auto* alter = mover->AddComponent<AlterMaterialRenderQueue>();
    alter->pushBackInQueueBy = -5;
    const int shared = mat->renderQueue();
    for (int i = 0; i < 3; ++i) {
        tracer->Clear();
        Frames();
    }
    EXPECT_EQ(mat->renderQueue(), shared);
    EXPECT_EQ(tracer->traceLine()->sharedMaterial()->renderQueue(), shared - 5);
    int children = 0;
    for (eng::SceneObject* c : mover->children()) children += c->name == "PathTracer";
    EXPECT_EQ(children, 1);  // the old trails are gone
    EXPECT_EQ(Count(), 1);
}

// With no queue component on the mover, the trail draws with the shared material itself, so the
// parent's green is written into mat and shows wherever mat is used. SetTraceMaterial takes effect
// at once, without a frame.
TEST_F(Trail, ParentColourGoesIntoTheSharedMaterialAndSetTraceMaterialReplacesIt) {
    auto own = std::make_shared<eng::Material>("Unlit/Color");
    own->SetColor(eng::Color::green);
    mover->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(own);
    tracer->lookAtParentColor = true;
    Frames();
    EXPECT_EQ(mat->color(), eng::Color::green);
    auto other = std::make_shared<eng::Material>("Unlit/Color");
    tracer->SetTraceMaterial(other);
    EXPECT_EQ(tracer->traceLine()->sharedMaterial(), other);
}

TEST_F(Trail, HiddenObjectRendererCollapsesTheTrail) {
    auto* own = mover->AddComponent<eng::MeshRenderer>();
    tracer->useObjectRenderer = true;
    MoveBy({0.5f, 0, 0}, 3);
    EXPECT_EQ(Count(), 4);
    // Hiding the object's own renderer stands for the object being out of sight: the next move
    // leaves one point in place of the five it would otherwise make.
    own->SetEnabled(false);
    MoveBy({0.5f, 0, 0});
    EXPECT_EQ(Count(), 1);
}

// PathTracerByPoints, ArcRenderer, LineConstantSize

TEST_F(GeometryTest, PathByPointsFollowsItsPointsAfterTheUpdates) {
    eng::SceneObject* a = Point("A", {1, 0, 0});
    eng::SceneObject* b = Point("B", {2, 0, 0});
    auto* path = Point("Path", {})->AddComponent<PathTracerByPoints>();
    path->points = {a->transform(), b->transform()};
    Frames();
    ASSERT_EQ(path->trail()->count(), 2);
    // Moved between frames, so the trail has to read the transform again; the point keeps its
    // place in the list.
    b->transform()->SetPosition({2, 5, 0});
    Frames();
    ExpectNear(path->trail()->GetPositions()[1], {2, 5, 0});
    // Disabling keeps the drawn path: the trail's child object and both of its points are still
    // there a frame later.
    path->Disable();
    Frames();
    EXPECT_EQ(path->gameObject()->childCount(), 1u);
    EXPECT_EQ(path->trail()->count(), 2);
}

TEST_F(GeometryTest, ArcHasSegmentsPlusOneVerticesFromStartToEnd) {
    struct Case {
        int segments;
        int vertices;
    };
    // Zero segments still draw one, from start to end, hence 2 vertices. With 10, vertex 5 is the
    // middle of the chord of 4, pushed 0.2 to the side.
    for (const Case& c : {Case{10, 11}, Case{0, 2}}) {
        auto* arc = Point("Arc", {})->AddComponent<ArcRenderer>();
        arc->start = Point("S", {0, 0, 0})->transform();
        arc->end = Point("E", {4, 0, 0})->transform();
        arc->segments = c.segments;
        Frames();
        eng::LineRenderer* lr = arc->lineRenderer();
        ASSERT_EQ(lr->positionCount(), c.vertices);
        ExpectNear(lr->GetPosition(0), {0, 0, 0});
        ExpectNear(lr->GetPosition(c.vertices - 1), {4, 0, 0});
        if (c.segments == 10) ExpectNear(lr->GetPosition(5), {2, 0, 0.2f});  // bent across the start's up
        arc->end->SetPosition({0, 0, 4});
        Frames();
        ExpectNear(lr->GetPosition(c.vertices - 1), {0, 0, 4});
    }
}

TEST_F(GeometryTest, ConstantSizeLineWidensWithCameraDistanceOrRemovesItself) {
    auto* cam = Point("Camera", {0, 0, -10})->AddComponent<eng::Camera>();
    cam->gameObject()->tag = "MainCamera";
    auto* line = Point("Line", {})->AddComponent<LineConstantSize>();
    line->startAnchor = Point("S", {0, 0, 0})->transform();
    line->endAnchor = Point("E", {0, 0, 10})->transform();
    line->material = std::make_shared<eng::Material>("Unlit/Color");
    line->width = 0.01f;
    Frames();
    ASSERT_NE(line->lineRenderer(), nullptr);
    // The width is scaled by the distance from the camera at z = -10 to each anchor: 0.01 * 10 =
    // 0.1 at the start and 0.01 * 20 = 0.2 at the end.
    EXPECT_FLOAT_EQ(line->lineRenderer()->startWidth, 0.1f);
    EXPECT_FLOAT_EQ(line->lineRenderer()->endWidth, 0.2f);
    eng::SceneObject* bare = Point("Bare", {});
    // Without anchors or a material the component takes itself off the object, which itself stays.
    bare->AddComponent<LineConstantSize>();
    Frames();
    EXPECT_EQ(bare->GetComponent<LineConstantSize>(), nullptr);
}

}  // namespace
}  // namespace tomo::test
