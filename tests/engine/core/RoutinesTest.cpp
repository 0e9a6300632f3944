/*
 * Runs routines and delayed calls by name through whole frames and checks in which frame, and in
 * what order, their steps happen. Two probes labelled a and b write to one shared journal. A case
 * starts work on them, advances time with Frames and then compares the journal, often filtered by
 * a prefix such as "a.Counting". Since the journal keeps growing within a case, some checks depend
 * on lines left by earlier steps or clear it first.
 */
#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

class Routines : public EngineTest {
protected:
    // The frame run here lets both probes start before the journal is emptied, so a case begins
    // with no lines from the setup.
    Routines() {
        probe = SceneObject::Create("A")->AddComponent<Probe>();
        probe->label = "a";
        other = SceneObject::Create("B")->AddComponent<Probe>();
        other->label = "b";
        Frames(1);
        Journal().clear();
    }
    // Takes a function that makes the routine, so the wait is created only when the body reaches
    // the co_await. Both parameters are by value because the coroutine keeps its own copies across
    // suspensions, while a reference to a caller's temporary would dangle.
    Routine Waiter(std::string tag, std::function<Routine()> wait) {
        probe->Note(tag + " begin");
        co_await wait();
        probe->Note(tag + " end @" + std::to_string(Time::frameCount()));
    }
    Probe* probe = nullptr;
    Probe* other = nullptr;
};

Routine WaitSeconds(float s) { co_await Seconds(s); }

TEST_F(Routines, FirstStepRunsAtOnceThenOneStepAFrameInStartOrder) {
    probe->StartRoutine(probe->Counting());
    other->StartRoutine(other->Counting());
    EXPECT_EQ(Journal(), (Lines{"a.Counting 0", "b.Counting 0"}));
    Journal().clear();
    Frames(1);
    EXPECT_EQ(JournalOf("a.C").size() + JournalOf("b.C").size(), 2u);
    EXPECT_EQ(JournalOf("a.Counting 1").size(), 1u);
    auto j = Journal();
    // A missing line gives the journal's size, so it compares as later than every line that is
    // present.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("a.Counting 1"), pos("b.Counting 1"));
    EXPECT_GT(pos("a.Counting 1"), pos("a.Update"));  // routines resume after the updates
}

TEST_F(Routines, WaitsEndInTheRightFrame) {
    struct Case {
        const char* name;
        std::function<Routine()> wait;
        int framesUntilEnd;
    };
    // Routines start between frames, so a wait of one frame ends at start + 1. For 0.1 s at 1/60 s
    // a frame that makes start + 6.
    const int start = Time::frameCount();
    // Frames are 1/60 s; Seconds(0) and NextFrame end in the next frame.
    const Case cases[] = {
        {"next", [] { return [](void) -> Routine { co_await NextFrame(); }(); }, 1},
        {"frames3", [] { return [](void) -> Routine { co_await eng::Frames(3); }(); }, 3},
        {"zero", [] { return WaitSeconds(0); }, 1},
        {"tenth", [] { return WaitSeconds(0.1f); }, 6},
    };
    for (auto& c : cases) probe->StartRoutine(Waiter(c.name, c.wait));
    // Two frames more than the longest wait, so one that ends slightly late shows up with its
    // wrong frame number.
    Frames(8);
    for (auto& c : cases)
        EXPECT_EQ(JournalOf(std::string("a.") + c.name + " end"),
                  (Lines{std::string("a.") + c.name + " end @" + std::to_string(start + c.framesUntilEnd)}))
            << c.name;
}

TEST_F(Routines, ScaledSecondsFollowTheTimeScale) {
    Time::SetTimeScale(0.5f);
    probe->StartRoutine(Waiter("slow", [] { return WaitSeconds(0.1f); }));
    // At half scale a frame adds 1/120 s, so 0.1 s takes 12 frames; after 11 only about 0.092 s
    // have passed.
    Frames(11);
    EXPECT_TRUE(JournalOf("a.slow end").empty());
    Frames(1);
    EXPECT_EQ(JournalOf("a.slow end").size(), 1u);
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrame) {
    int frame = Time::frameCount();
    // The probe is a parameter and not a capture: the lambda is a temporary that is gone after
    // this statement, while parameters are copied into the coroutine's own frame.
    probe->StartRoutine([](Probe* p) -> Routine {
        co_await NextFrame();
        p->Note("before " + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        p->Note("after " + std::to_string(Time::frameCount()));
    }(probe));
    Frames(1);
    EXPECT_EQ(JournalOf("a.before"), (Lines{"a.before " + std::to_string(frame + 1)}));
    EXPECT_EQ(JournalOf("a.after"), (Lines{"a.after " + std::to_string(frame + 1)}));
}

TEST_F(Routines, ChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    probe->StartRoutine([](Probe* p) -> Routine {
        p->Note("parent begin");
        co_await p->Counting();
        p->Note("parent end");
    }(probe));
    Frames(3);
    EXPECT_EQ(JournalOf("a.Counting 2").size(), 1u);
    auto j = JournalOf("a.");
    // Drops the Update and LateUpdate lines, which share the "a." prefix and would sit between the
    // routine's steps.
    std::erase_if(j, [](const std::string& s) { return s.find("Update") != std::string::npos; });
    EXPECT_EQ(j, (Lines{"a.parent begin", "a.Counting 0", "a.Counting 1", "a.Counting 2", "a.parent end"}));
}

TEST_F(Routines, StopByNameByHandleAndWithTheOwner) {
    // Step 0 runs inside StartRoutine, so only the absence of step 1 shows that a stop worked.
    probe->StartRoutine(probe->Counting(), "count");
    RoutineHandle h = other->StartRoutine(other->Counting());
    probe->StopRoutine(Name("count"));
    other->StopRoutine(h);
    Frames(2);
    EXPECT_TRUE(JournalOf("a.Counting 1").empty());
    EXPECT_TRUE(JournalOf("b.Counting 1").empty());

    probe->StartRoutine(probe->Counting());
    probe->gameObject()->SetActive(false);  // deactivation stops routines
    probe->gameObject()->SetActive(true);
    other->StartRoutine(other->Counting());
    other->SetEnabled(false);  // disabling the behaviour does not
    Frames(2);
    EXPECT_TRUE(JournalOf("a.Counting 1").empty());
    EXPECT_EQ(JournalOf("b.Counting 2").size(), 1u);

    // The journal already holds a "b.Counting 2" from the routine that outlived the disabling,
    // which would spoil the last check.
    Journal().clear();
    other->StartRoutine(other->Counting());
    Destroy(other->gameObject());
    Frames(3);
    EXPECT_TRUE(JournalOf("b.Counting 2").empty());
}

TEST_F(Routines, StartByNameAndOnInactiveObjects) {
    probe->StartRoutine(Name("Counting"));
    EXPECT_EQ(Journal(), (Lines{"a.Counting 0"}));
    // Ping can be called through Invoke, but it can't be started as a routine.
    probe->StartRoutine(Name("Ping"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine 'Ping' couldn't be started"));
    probe->gameObject()->SetActive(false);
    probe->StartRoutine(probe->Counting());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is inactive"));
}

TEST_F(Routines, UntilChecksOncePerFrame) {
    int calls = 0;
    bool open = false;
    probe->StartRoutine([](Probe* p, int* calls, bool* open) -> Routine {
        co_await Until([=] { ++*calls; return *open; });
        p->Note("opened");
    }(probe, &calls, &open));
    Frames(3);
    EXPECT_EQ(calls, 4);  // once at the wait, then once a frame
    open = true;
    Frames(1);
    EXPECT_EQ(JournalOf("a.opened").size(), 1u);
}

TEST_F(Routines, AwaitsAnAsyncOperation) {
    AsyncOperation op;
    // The routine holds a copy of the operation, yet completing the test's own one ends the wait,
    // so copies must share their state.
    probe->StartRoutine([](Probe* p, AsyncOperation op) -> Routine {
        co_await op;
        p->Note("done");
    }(probe, op));
    Frames(2);
    EXPECT_TRUE(JournalOf("a.done").empty());
    op.Complete();
    Frames(1);
    EXPECT_EQ(JournalOf("a.done").size(), 1u);
}

class Invocations : public Routines {};

TEST_F(Invocations, RunInOrderOfDueTimeThenOfScheduling) {
    // 0.05 s is three frames and 0.01 s less than one, so Ping comes first although it was
    // scheduled last. Tock and Tick are due together and keep the order of their calls.
    probe->Invoke("Tock", 0.05f);
    probe->Invoke("Tick", 0.05f);
    other->Invoke("Ping", 0.01f);
    Frames(4);
    EXPECT_EQ(JournalOf("a.T"), (Lines{"a.Tock", "a.Tick"}));
    auto j = Journal();
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("b.Ping"), pos("a.Tock"));
}

TEST_F(Invocations, RepeatCancelAndQuery) {
    probe->InvokeRepeating("Tick", 0, 0.1f);
    EXPECT_TRUE(probe->IsInvoking("Tick"));
    EXPECT_FALSE(probe->IsInvoking("Tock"));
    Frames(31);  // about half a second: calls at 0, 0.1, ..., 0.5
    EXPECT_EQ(JournalOf("a.Tick").size(), 6u);
    probe->CancelInvoke("Tick");
    EXPECT_FALSE(probe->IsInvoking());
    // Ten frames are about 0.17 s, longer than the 0.1 s interval, so a repeat that survived the
    // cancel would add a seventh call.
    Frames(10);
    EXPECT_EQ(JournalOf("a.Tick").size(), 6u);
}

TEST_F(Invocations, OnlyRegisteredMethodsAndNotAfterDestruction) {
    // Note is an ordinary Probe method that the tests call directly, but Invoke doesn't find it by
    // name. The error is logged by the call itself, before any frame runs.
    probe->Invoke("Note", 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to Invoke method: Probe.Note couldn't be called."));
    probe->Invoke("Tick", 0.1f);
    Destroy(probe->gameObject());
    Frames(10);
    EXPECT_TRUE(JournalOf("a.Tick").empty());
}

}  // namespace
}  // namespace eng::test
