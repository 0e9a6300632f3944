// Placing a mover in time, playing it forwards, backwards, in segments and in loops, and the
// spans without length that must neither divide by zero nor leave a non-number behind.
#include <cmath>

#include "engine/core/Log.h"
#include "tests/objects/motion/MoverFixture.h"

namespace tomo::test {
namespace {

constexpr float kEps = 1e-4f;

// Start at 0 s (x 0), steps at 1 s (x 10) and 2 s (x 30), end at 3 s (x 60).
struct KeyCase {
    float time, x;
};

TEST_F(MoverTest, KeyStepsSplitTheRunIntoSegments) {
    Mover* m = MakeMover(3, 60, {{1, 10}, {2, 30}});
    Run(1);
    for (KeyCase c : {KeyCase{0, 0}, {0.5f, 5}, {1, 10}, {1.5f, 20}, {2, 30}, {2.5f, 45}, {3, 60}}) {
        m->PutInTime(c.time);
        EXPECT_NEAR(X(m), c.x, kEps) << "time " << c.time;
        EXPECT_FLOAT_EQ(m->lastPosition, c.time);
    }
}

TEST_F(MoverTest, TimeOnAStepEndsTheSegmentThatEndsThere) {
    // The step at 2 s also turns the object; the segment ending there is at its fraction 1.
    Mover* m = MakeMover(3, 60, {{1, 10}, {2, 30}});
    m->rotation = true;
    m->moveSteps[1].position->SetLocalEulerAngles({0, 90, 0});
    Run(1);
    m->PutInTime(2);
    EXPECT_NEAR(m->transform()->localEulerAngles().y, 90, 1e-3f);
    m->PutInTime(1.5f);
    EXPECT_NEAR(m->transform()->localEulerAngles().y, 45, 1e-3f);
}

// Speed 2 with a start delay of 1 s: the delay is used up after 0.5 s, then the time advances.
TEST_F(MoverTest, DelayIsScaledBySpeed) {
    Mover* m = MakeMover(10);
    m->speed = 2;
    m->startDelay = 1;
    m->Play();
    struct Case {
        int frames;
        float autoTime;
    };
    int done = 0;
    for (Case c : {Case{1, 0}, {2, 0}, {3, 0.5f}, {4, 1.0f}, {6, 2.0f}}) {
        Run(c.frames - done);
        done = c.frames;
        EXPECT_FLOAT_EQ(m->AutoTime(), c.autoTime) << "after " << c.frames << " frames";
    }
}

TEST_F(MoverTest, DelayIsTakenAtStartAndResetNotAtEveryPlay) {
    Mover* m = MakeMover(1);
    m->startDelay = 0.5f;
    m->Play();
    Run(2);  // the delay
    EXPECT_FLOAT_EQ(m->AutoTime(), 0);
    Run(6);  // runs to its end
    ASSERT_FALSE(m->moving);
    m->Play();
    Run(1);
    EXPECT_FLOAT_EQ(m->AutoTime(), kDt) << "a second play starts at once";
}

// Acceleration 1 towards speed 2: 0 at start, 2 after 2 s; the end sets it back to 0.
TEST_F(MoverTest, AccelerationRampsTheSpeedAndTheEndDropsIt) {
    Mover* m = MakeMover(3);
    m->speed = 2;
    m->acceleration = 1;
    auto* counter = Counter(m);
    m->Play();
    struct Case {
        int frames;
        float speed;
    };
    int done = 0;
    for (Case c : {Case{1, 0.25f}, {4, 1}, {8, 2}}) {
        Run(c.frames - done);
        done = c.frames;
        EXPECT_FLOAT_EQ(m->speed, c.speed) << "after " << c.frames << " frames";
    }
    Run(20);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_FLOAT_EQ(m->speed, 0);
    EXPECT_NEAR(X(m), 10, kEps);
}

TEST_F(MoverTest, CompleteTimeLeftAtZeroTakesTheEndTime) {
    Mover* m = MakeMover(4);
    auto* counter = Counter(m);
    m->Play();
    Run(17);  // the 17th frame places 4 s: not yet over
    EXPECT_FLOAT_EQ(m->completeTime, 4);
    EXPECT_EQ(counter->ends, 0);
    Run(1);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(counter->last.get(), m);
    Run(10);
    EXPECT_EQ(counter->ends, 1) << "one message per end";
    m->Play();
    Run(18);
    EXPECT_EQ(counter->ends, 2);
}

TEST_F(MoverTest, EndMessageGoesToTheMessageTargetWithoutNeedingAReceiver) {
    Mover* m = MakeMover(0.5f);
    eng::SceneObject* other = eng::SceneObject::Create("Listener");
    auto* there = other->AddComponent<MoverEndCounter>();
    auto* here = Counter(m);
    m->SetTarget(other);
    m->Play();
    Run(4);
    EXPECT_EQ(there->ends, 1);
    EXPECT_EQ(here->ends, 0);

    Mover* lone = MakeMover(0.5f);
    lone->Play();
    Run(4);
    EXPECT_FALSE(lone->moving);
    EXPECT_FALSE(log.Contains("has no receiver"));
}

// PlayReverse shows the end state first and ends when the mirrored time reaches 0, with the
// time ready for a forward run: Play_ then goes on forwards from the start.
TEST_F(MoverTest, ReverseRunThenPlayOnGoesForwardFromTheStart) {
    Mover* m = MakeMover(2);
    auto* counter = Counter(m);
    m->PlayReverse();
    Run(1);
    EXPECT_NEAR(X(m), 10, kEps);
    Run(7);
    EXPECT_EQ(counter->ends, 0);
    Run(1);
    ASSERT_EQ(counter->ends, 1);
    EXPECT_FLOAT_EQ(counter->autoTimeAtEnd, 0);
    EXPECT_NEAR(X(m), 0, kEps);
    EXPECT_TRUE(m->IsReverse());

    m->Play_();
    EXPECT_FALSE(m->IsReverse());
    float before = X(m);
    Run(2);
    EXPECT_GT(X(m), before) << "forwards, from the start side";
    EXPECT_LT(X(m), 5);
}

TEST_F(MoverTest, TurningOnTheSpotKeepsThePlace) {
    Mover* m = MakeMover(2);
    m->Play();
    Run(3);  // places 0.5 s
    float x = X(m);
    m->PlayReverse_();
    Run(1);
    EXPECT_NEAR(X(m), 3.75f, kEps) << "the time it was about to place, 0.75 s";
    Run(1);
    EXPECT_NEAR(X(m), x, kEps) << "then backwards";
}

// Segment runs end at the asked time in both directions, wherever the frames fall.
TEST_F(MoverTest, SegmentRunsEndAtTheirToTime) {
    struct Case {
        float from, to;
    };
    for (Case c : {Case{1, 3}, {3, 1}}) {
        Mover* m = MakeMover(4, 40);
        auto* counter = Counter(m);
        Run(1);  // started: the run's times are set against the whole span
        m->Play(c.from, c.to);
        Run(1, 0.3f);
        EXPECT_NEAR(X(m), 10 * c.from, kEps);
        Run(20, 0.3f);
        EXPECT_EQ(counter->ends, 1) << c.from << " to " << c.to;
        EXPECT_NEAR(X(m), 10 * c.to, kEps) << c.from << " to " << c.to;
        EXPECT_FLOAT_EQ(m->currentRunEnd(), 4) << "the next run is whole again";
        eng::Destroy(m->gameObject());
        Run(1);
    }
}

// A 3 s loop placed past its end carries on at startTime plus what ran over.
TEST_F(MoverTest, LoopWrapsToStartTimePlusTheOverrun) {
    struct Case {
        float startTime, startAt, autoTimeAfter, x;
    };
    // x: the run from startTime (x 0) to 3 s (x 10) at the wrapped time.
    for (Case c : {Case{0, 3.2f, 0.2f, 10 * 0.2f / 3}, {0.5f, 3.2f, 0.7f, 10 * 0.2f / 2.5f}, {0, -0.2f, 2.8f, 10 * 2.8f / 3}}) {
        Mover* m = MakeMover(3);
        m->loop = true;
        m->startTime = c.startTime;
        m->startAtTime = c.startAt;
        auto* counter = Counter(m);
        m->Play();
        Run(1);
        EXPECT_NEAR(m->AutoTime(), c.autoTimeAfter + kDt, kEps) << "from " << c.startAt;
        EXPECT_NEAR(X(m), c.x, kEps) << "from " << c.startAt;
        Run(30);
        EXPECT_EQ(counter->ends, 0) << "a loop never ends by itself";
        EXPECT_TRUE(m->moving);
        eng::Destroy(m->gameObject());
        Run(1);
    }
}

// --- spans without length ---

TEST_F(MoverTest, KeysAtOneTimeJumpInsteadOfDividingByZero) {
    // A step at the start's own time (x 20), and two steps sharing 1 s (x 25, then x 30).
    Mover* m = MakeMover(2, 40, {{0, 20}, {1, 25}, {1, 30}});
    Run(1);
    for (KeyCase c : {KeyCase{0, 0}, {0.5f, 22.5f}, {1, 25}, {1.5f, 35}}) {
        m->PutInTime(c.time);
        EXPECT_TRUE(std::isfinite(X(m)));
        EXPECT_NEAR(X(m), c.x, kEps) << "time " << c.time;
    }
    Mover* none = MakeMover(0, 10);  // start and end at one time
    Run(1);
    none->PutInTime(0);
    EXPECT_NEAR(X(none), 0, kEps) << "not yet past the jump";
    none->PutInTime(0.1f);
    EXPECT_NEAR(X(none), 10, kEps);
}

TEST_F(MoverTest, PercentWithoutLengthIsZeroUntilRunThenOne) {
    Mover* m = MakeMover(0);
    Mover* sub = MakeMover(2, 10);
    m->subMovers.push_back(sub);
    auto* counter = Counter(m);
    Run(1);
    EXPECT_FLOAT_EQ(m->CurrentPercent(), 0);
    m->SetPercent(0.5f);
    EXPECT_FLOAT_EQ(m->AutoTime(), 0);
    EXPECT_FLOAT_EQ(m->CurrentPercent(), 0);
    EXPECT_FLOAT_EQ(sub->CurrentPercent(), 0);
    EXPECT_NEAR(X(m), 0, kEps);

    m->Play();
    Run(3);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_FLOAT_EQ(m->CurrentPercent(), 1);
    EXPECT_FLOAT_EQ(sub->CurrentPercent(), 1);
    EXPECT_NEAR(X(m), 10, kEps);
    EXPECT_NEAR(X(sub), 10, kEps);
}

TEST_F(MoverTest, LoopWithoutLengthStaysAtItsStart) {
    Mover* m = MakeMover(0);
    m->loop = true;
    auto* counter = Counter(m);
    m->Play();
    Run(6);
    EXPECT_TRUE(std::isfinite(m->AutoTime()));
    EXPECT_TRUE(std::isfinite(m->lastPosition));
    EXPECT_NEAR(X(m), 0, kEps);
    EXPECT_EQ(counter->ends, 0);
}

TEST_F(MoverTest, NotANumberTimeIsPlacedAtZero) {
    Mover* m = MakeMover(2);
    Run(1);
    m->PutInTime(std::nanf(""));
    EXPECT_FLOAT_EQ(m->lastPosition, 0);
    EXPECT_NEAR(X(m), 0, kEps);
}

// --- start-up, reset, key replacement ---

TEST_F(MoverTest, StartUpMakesMissingKeysAndTargets) {
    eng::SceneObject* parent = eng::SceneObject::Create("Rig");
    eng::SceneObject* moved = eng::SceneObject::Create("Moved", parent);
    moved->transform()->SetPosition({3, 0, 0});
    auto* m = moved->AddComponent<Mover>();
    m->endTime = 2;
    m->relativePositions = true;
    Run(1);
    ASSERT_NE(m->startPos(), nullptr);
    EXPECT_EQ(m->startPos()->gameObject()->name, "Moved_moverStart");
    EXPECT_EQ(m->startPos()->parent(), parent->transform());
    EXPECT_NE(parent->transform()->Find("Moved_startPosition"), nullptr);
    EXPECT_EQ(m->endPos(), nullptr);
    EXPECT_EQ(m->moveTarget.get(), moved->transform());
    m->Move(1);  // no end: nothing happens
    EXPECT_NEAR(X(m), 3, kEps);
}

TEST_F(MoverTest, ReplacingAKeyDestroysTheOldOneOnlyWhenTold) {
    struct Case {
        bool destroyFlag, sameKey, oldGone;
    };
    for (Case c : {Case{false, false, false}, {true, false, true}, {true, true, false}}) {
        Mover* m = MakeMover(1);
        m->destroyStartTarget = c.destroyFlag;
        eng::Transform* old = m->setStartPos.get();
        eng::Ref<eng::Transform> oldRef = old;
        Run(1);  // start-up sets the configured start again: never destroys it
        m->SetStartPos(c.sameKey ? old : Key("Other", 5));
        Run(1);
        EXPECT_EQ(oldRef.get() == nullptr, c.oldGone) << c.destroyFlag << c.sameKey;
        EXPECT_NE(m->startPos(), nullptr);
        eng::Destroy(m->gameObject());
        Run(1);
    }
}

TEST_F(MoverTest, ReEnablingResetsToTheStartOrTheEnd) {
    for (bool atEnd : {false, true}) {
        Mover* m = MakeMover(2);
        m->reverseStartPos = atEnd;
        m->Play();
        Run(3);
        m->SetEnabled(false);
        m->SetEnabled(true);
        EXPECT_FALSE(m->moving);
        EXPECT_FALSE(m->IsReverse());
        EXPECT_NEAR(X(m), atEnd ? 10 : 0, kEps);
        eng::Destroy(m->gameObject());
        Run(1);
    }
}

TEST_F(MoverTest, SubMoversThatLeadBackDoNotRecurseForever) {
    Mover* a = MakeMover(2, 10);
    Mover* b = MakeMover(4, 20);
    a->subMovers.push_back(b);
    b->subMovers.push_back(a);
    Run(1);
    a->PutInTime(1);
    EXPECT_NEAR(X(a), 5, kEps);
    EXPECT_NEAR(X(b), 10, kEps);
}

}  // namespace
}  // namespace tomo::test
