#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "camera/drag/DragObjectAlongAxis.h"
#include "tests/camera/drag/DragFixture.h"

namespace tomo::test {
namespace {

using eng::Vector2;
using eng::Vector3;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

enum class Kind { AlongAxis, BetweenObjects };

class AxisDrag : public DragTest {
protected:
    AxisDragger* Make(Kind kind, Vector3 at = Vector3::zero, Vector3 scale = Vector3::one) {
        bead = Cube("Bead", at);
        bead->transform()->SetLocalScale(scale);
        AxisDragger* d = nullptr;
        if (kind == Kind::AlongAxis)
            d = bead->AddComponent<DragObjectAlongAxis>();
        else
            d = bead->AddComponent<DragObjectBetweenObjects>();
        d->targetAxis = Vector3::right;
        return d;
    }
    eng::SceneObject* bead = nullptr;
};

struct RangeCase {
    float min, max;
    float scale;     // of the object, along its axis too
    float offset;    // of the pointer along x at the object's depth
    float expected;  // x afterwards
};

class AxisRanges : public AxisDrag, public ::testing::WithParamInterface<std::tuple<Kind, RangeCase>> {};

TEST_P(AxisRanges, TheObjectFollowsThePointerWithinItsRange) {
    auto [kind, c] = GetParam();
    AxisDragger* d = Make(kind, Vector3::zero, Vector3::one * c.scale);
    d->min = c.min;
    d->max = c.max;
    Frames(1);
    DragBy(bead, {c.offset, 0, 0});
    ExpectNear(Pos(bead), {c.expected, 0, 0}, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisRanges,
    ::testing::Combine(::testing::Values(Kind::AlongAxis, Kind::BetweenObjects),
                       ::testing::Values(RangeCase{-1, 1, 1, 0.5f, 0.5f},  // inside
                                         RangeCase{-1, 1, 1, 3, 1},        // stops at the end
                                         RangeCase{-1, 1, 1, -3, -1},      // and at the other
                                         RangeCase{-1, 1, 2, 3, 2},        // axis lengths of the scaled axis
                                         RangeCase{0, 0, 1, 3, 3})));      // equal limits: none

TEST_F(AxisDrag, DraggingBackFromTheEndMovesTheObjectOffIt) {
    AxisDragger* d = Make(Kind::AlongAxis);
    d->min = -1;
    d->max = 1;
    Frames(1);
    PressAndDrag(ScreenOf(Vector3::zero), ScreenOf({3, 0, 0}));
    ExpectNear(Pos(bead), {1, 0, 0}, 0.01f);
    At(ScreenOf({0.5f, 0, 0}));
    ExpectNear(Pos(bead), {0.5f, 0, 0}, 0.01f);
    Release();
}

// The pointer ray misses the plane once the camera has turned away: the object stays where the
// last step put it instead of jumping towards the origin's projection on its line.
TEST_F(AxisDrag, AStepWhoseRayMissesThePlaneIsSkipped) {
    Make(Kind::AlongAxis, {2, 0, 0});
    Frames(1);
    PressAndDrag(ScreenOf({2, 0, 0}), ScreenOf({2.5f, 0, 0}));
    ExpectNear(Pos(bead), {2.5f, 0, 0}, 0.01f);
    camT()->SetRotation(eng::Quaternion::AngleAxis(180, Vector3::up));
    At(pointer + Vector2{40, 0});
    At(pointer + Vector2{40, 0});
    ExpectNear(Pos(bead), {2.5f, 0, 0}, 0.01f);
    Release();
}

struct NoLineCase {
    Kind kind;
    Vector3 axis;  // zero: no line; along z: the camera sits on the axis line, no plane
};

class NoLine : public AxisDrag, public ::testing::WithParamInterface<NoLineCase> {};

TEST_P(NoLine, TheObjectStaysFinite) {
    AxisDragger* d = Make(GetParam().kind);
    d->targetAxis = GetParam().axis;
    Frames(1);
    DragBy(bead, {1, 1, 0});
    EXPECT_TRUE(Finite(Pos(bead)));
    ExpectNear(Pos(bead), Vector3::zero);
}

INSTANTIATE_TEST_SUITE_P(Degenerate, NoLine,
                         ::testing::Values(NoLineCase{Kind::AlongAxis, Vector3::zero},
                                           NoLineCase{Kind::AlongAxis, Vector3::forward},
                                           NoLineCase{Kind::BetweenObjects, Vector3::zero},
                                           NoLineCase{Kind::BetweenObjects, Vector3::forward}));

class Glide : public AxisDrag {
protected:
    Glide() {
        axis = static_cast<DragObjectAlongAxis*>(Make(Kind::AlongAxis));
        axis->min = -1;
        axis->max = 1;
        axis->SetWaitBeforeMoveAloneTime(1);
        Frames(1);
    }
    // x after each of n frames of a quarter second.
    std::vector<float> Track(int n) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            Frames(1, 0.25f);
            xs.push_back(std::round(Pos(bead).x * 100) / 100);
        }
        return xs;
    }
    DragObjectAlongAxis* axis = nullptr;
};

TEST_F(Glide, RestsThenGlidesToTheFractionInOneSecond) {
    axis->MoveToImmediatly(0);
    ExpectNear(Pos(bead), {-1, 0, 0});
    axis->MoveTowards(0.5f);
    // At rest for the second (its fourth frame ends the wait and starts the idle frame), then a
    // second of glide to the middle of the range.
    EXPECT_EQ(Track(10), (std::vector<float>{-1, -1, -1, -1, -0.75f, -0.5f, -0.25f, 0, 0, 0}));
    EXPECT_FALSE(axis->gliding());
}

TEST_F(Glide, APressOnTheObjectStopsTheGlide) {
    axis->MoveToImmediatly(0);
    axis->MoveTowards(1);
    Track(6);  // half way
    Press(ScreenOf(Pos(bead)));
    float x = Pos(bead).x;
    ASSERT_GT(x, -1);
    ASSERT_LT(x, 1);
    Release();
    Frames(8, 0.25f);
    EXPECT_NEAR(Pos(bead).x, x, 1e-4f);
    EXPECT_FALSE(axis->gliding());
}

TEST_F(AxisDrag, AnUnlimitedRangeHasNoFractions) {
    auto* free = static_cast<DragObjectAlongAxis*>(Make(Kind::AlongAxis));
    Frames(1);
    free->MoveToImmediatly(1);
    free->MoveTowards(0.5f);
    Frames(12, 0.25f);
    ExpectNear(Pos(bead), Vector3::zero);
    EXPECT_TRUE(Finite(free->minPos) && Finite(free->maxPos));
}

}  // namespace
}  // namespace tomo::test
