/*
 * Checks the camera controller from its registry through selection, locks, movement and timed
 * animations to its saved state. Recorder is the probe for selection: attached to a target, it
 * writes its calls into a log the test owns, so the order of calls can be compared as a list of
 * strings. Animations are probed in a similar way, with a Ticker whose function stores the
 * progress it is given. Much depends on time: frames are run by hand, and a check made before the
 * next frame can see a different state from one made after it.
 */
#include <functional>

#include "annotation/PObjectReference.h"
#include "camera/input/DragByCollider.h"
#include "camera/input/ScreenInput.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "shell/Math3d.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {

// A target behaviour that records its calls and may run a reaction while selected.
class Recorder : public MCTargetBehaviour {
    TOMO_COMPONENT(Recorder)
    int priority = 5;
    // Not owned; the test's vector has to outlive the selection. With null the behaviour records
    // nothing.
    std::vector<std::string>* log = nullptr;
    std::function<void(MCam*)> onSelected;
    int Priority() override { return priority; }
    void Selected(MCam* cam) override {
        if (log) log->push_back(name() + ":sel" + std::to_string(priority));
        // Runs after the entry is written, so the log shows this call even when the reaction
        // destroys or deselects something.
        if (onSelected) onSelected(cam);
    }
    void Unselected(MCam*) override {
        if (log) log->push_back(name() + ":unsel" + std::to_string(priority));
    }
};
TOMO_REGISTER(Recorder, MCTargetBehaviour)

namespace {

Recorder* AddRecorder(eng::SceneObject* o, int priority, std::vector<std::string>* log) {
    auto* r = o->AddComponent<Recorder>();
    r->priority = priority;
    r->log = log;
    return r;
}

// --- registry ---------------------------------------------------------------------------------

TEST_F(CameraTest, GeneratedIdentifiersCountFromZeroAndDuplicatesGetAnUnderscore) {
    EXPECT_EQ(cam->camId, "MCam_00");
    EXPECT_EQ(MCam::GetInstance(), cam);
    auto* second = eng::SceneObject::Create("Second")->AddComponent<MCam>();
    EXPECT_EQ(second->camId, "MCam_01");
    EXPECT_NE(second->GetComponent<eng::Camera>(), nullptr);  // a camera is added when missing
    eng::SceneObject* third = eng::SceneObject::Create("Third");
    // Kept inactive until camId is set, so the clash with MCam_01 is met when the controller
    // registers on waking.
    third->SetActive(false);
    auto* dup = third->AddComponent<MCam>();
    dup->camId = "MCam_01";
    third->SetActive(true);
    EXPECT_EQ(dup->camId, "MCam_01_");
    EXPECT_EQ(MCam::GetInstance("MCam_01_"), dup);
    EXPECT_EQ(MCam::GetInstance("nobody"), nullptr);
}

TEST_F(CameraTest, DestroyingOneControllerKeepsTheOthersReachable) {
    auto* second = eng::SceneObject::Create("Second")->AddComponent<MCam>();
    eng::DestroyImmediate(camObject);
    // The first controller is gone: the earliest one left serves the empty identifier.
    EXPECT_EQ(MCam::GetInstance("MCam_01"), second);
    EXPECT_EQ(MCam::GetInstance(), second);
    EXPECT_EQ(MCam::GetInstance("MCam_00"), nullptr);
    eng::DestroyImmediate(second->gameObject());
    EXPECT_EQ(MCam::GetInstance(), nullptr);
    // Once the registry is empty identifiers count from zero again (a reloaded scene's camera
    // keeps the identifier its saved state was stored under).
    auto* fresh = eng::SceneObject::Create("Fresh")->AddComponent<MCam>();
    EXPECT_EQ(fresh->camId, "MCam_00");
    EXPECT_EQ(MCam::GetInstance(), fresh);
}

// --- selection --------------------------------------------------------------------------------

struct PriorityCase {
    // The bound is exclusive: with 4 the behaviours of priority 0, 1 and 3 react and the one of
    // priority 4 does not.
    int maxPriority;
    std::vector<std::string> expected;
};

class SelectPriority : public CameraTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(SelectPriority, OnlyBehavioursBelowTheBoundReactInAscendingOrder) {
    std::vector<std::string> log;
    eng::SceneObject* target = Target("T");
    // The order of adding, 10, 0, 3, 4, 1, differs from the expected one, so the log can match
    // only if Select() goes by priority.
    for (int p : {10, 0, 3, 4, 1}) AddRecorder(target, p, &log);
    int selects = 0;
    cam->onSelect.AddListener([&] { ++selects; });
    cam->Select(target, GetParam().maxPriority);
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_EQ(cam->GetSelectedTargetObject(), target);
    // The selection itself does not depend on the bound: even with -1, where no behaviour reacts,
    // the event is raised once and the five behaviours are kept in targets.
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(cam->targets.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Bounds, SelectPriority,
                         ::testing::Values(PriorityCase{100, {"T:sel0", "T:sel1", "T:sel3", "T:sel4", "T:sel10"}},
                                           PriorityCase{4, {"T:sel0", "T:sel1", "T:sel3"}},
                                           PriorityCase{2, {"T:sel0", "T:sel1"}}, PriorityCase{-1, {}}));

TEST_F(CameraTest, SelectingTheTargetAgainOrWhileRefusedDoesNothing) {
    std::vector<std::string> log;
    eng::SceneObject* a = Target("A");
    AddRecorder(a, 5, &log);
    cam->Select(a);
    // A different bound does not make it a new selection: the log keeps its single entry.
    cam->Select(a, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"A:sel5"}));
    cam->canSelect = false;
    cam->Select(Target("B"));
    EXPECT_EQ(cam->GetSelectedTargetObject(), a);
}

TEST_F(CameraTest, ALowBoundEndsThePreviousAnimationsWithTheirFinalTickAHighOneSilently) {
    for (int bound : {4, 100}) {
        eng::SceneObject* a = Target("A");
        cam->Select(a);
        std::vector<float> ticks;
        // The animation lasts five seconds and no frame is run, so a tick in the list can come
        // only from its being ended. A final tick carries 1, the end state.
        cam->RegisterIterator(Ticker{{}, a, "Tick", [&](float t) { ticks.push_back(t); }}, 5, 0, false);
        cam->Select(Target("B"), bound);
        if (bound == 4)
            EXPECT_EQ(ticks, std::vector<float>{1});
        else
            EXPECT_TRUE(ticks.empty());
        EXPECT_TRUE(cam->iterators.empty());
    }
}

TEST_F(CameraTest, AReactionThatSelectsAnotherObjectStopsTheFirstSelectionCleanly) {
    std::vector<std::string> log;
    eng::SceneObject* a = Target("A");
    eng::SceneObject* b = Target("B");
    AddRecorder(b, 0, &log);
    Recorder* first = AddRecorder(a, 0, &log);
    AddRecorder(a, 7, &log);  // must not run: the target changed under it
    // Follow the log: A's first behaviour selects B from inside Select(a). The inner call
    // unselects both behaviours of A, even the one of priority 7 that had not been selected yet,
    // then selects B; back in the outer call the target is no longer A, so it stops without
    // raising its event.
    first->onSelected = [b](MCam* c) { c->Select(b); };
    int selects = 0;
    cam->onSelect.AddListener([&] { ++selects; });
    cam->Select(a);
    EXPECT_EQ(cam->GetSelectedTargetObject(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"A:sel0", "A:unsel0", "A:unsel7", "B:sel0"}));
    EXPECT_EQ(selects, 1);
    ASSERT_EQ(cam->targets.size(), 1u);
    EXPECT_EQ(cam->targets[0]->gameObject(), b);
}

TEST_F(CameraTest, AReactionThatDestroysItsNeighbourIsSkipped) {
    std::vector<std::string> log;
    eng::SceneObject* a = Target("A");
    Recorder* first = AddRecorder(a, 0, &log);
    Recorder* second = AddRecorder(a, 1, &log);
    // The neighbour has the next priority, so it is due right after this reaction and the running
    // selection must notice that it is gone.
    first->onSelected = [second](MCam*) { eng::DestroyImmediate(second); };
    cam->Select(a);
    EXPECT_EQ(log, (std::vector<std::string>{"A:sel0"}));
    cam->UnSelect();
    EXPECT_EQ(log.back(), "A:unsel0");
    EXPECT_EQ(cam->GetSelectedTargetObject(), nullptr);
}

TEST_F(CameraTest, UnselectCallsEveryBehaviourThenEndsAnimationsThenRaisesTheEvent) {
    std::vector<std::string> log;
    eng::SceneObject* a = Target("A");
    AddRecorder(a, 50, &log);
    // With bound 4 the behaviour of priority 50 is not told of the selection, yet UnSelect() below
    // has to call it: unselecting knows no bound.
    cam->Select(a, 4);
    cam->RegisterIterator(Ticker{{}, a, "Tick", [&](float t) { log.push_back("tick" + std::to_string(int(t))); }}, 5, 0,
                          false);
    cam->onUnselect.AddListener([&] {
        // The target is already cleared when the listeners run, hence event:none.
        log.push_back(cam->GetSelectedTargetObject() ? "event:target" : "event:none");
    });
    cam->UnSelect();
    EXPECT_EQ(log, (std::vector<std::string>{"A:unsel50", "tick1", "event:none"}));
    cam->UnSelect();  // nothing selected: nothing happens
    EXPECT_EQ(log.size(), 3u);
}

// --- locks ------------------------------------------------------------------------------------

TEST_F(CameraTest, ALockBlocksTheNextTwoFramesAndASelectionLiftsIt) {
    cam->LockInteraction();
    Frames(1);
    eng::Vector3 start = camT()->position();
    // The lock was set before the frame that just ran. It still refuses moves in this frame and
    // the next, and the third attempt, after the loop, goes through.
    for (int frame = 0; frame < 2; ++frame) {
        cam->MoveTo(eng::Vector3{1, 2, 3}, false);
        EXPECT_EQ(camT()->position(), start) << frame;
        Frames(1);
    }
    cam->MoveTo(eng::Vector3{1, 2, 3}, false);
    ExpectNear(camT()->position(), {1, 2, 3});

    MCam::LockAll();
    Frames(1);
    EXPECT_TRUE(cam->isLocked());
    // Lifts the lock at once, without waiting for the two frames.
    cam->Select(Target("A"));
    EXPECT_FALSE(cam->isLocked());
    cam->MoveTo(eng::Vector3{4, 5, 6}, false);
    ExpectNear(camT()->position(), {4, 5, 6});
}

TEST_F(CameraTest, ALockReassertedEveryFrameHoldsAndRunsOutTwoFramesAfter) {
    for (int i = 0; i < 5; ++i) {
        cam->LockInteraction();
        Frames(1);
        EXPECT_TRUE(cam->isLocked());
    }
    Frames(1);
    EXPECT_TRUE(cam->isLocked());
    Frames(1);
    EXPECT_FALSE(cam->isLocked());
}

TEST_F(CameraTest, APressOnACameraLockingColliderLocksTheCamera) {
    eng::SceneObject* handle = Target("Handle", {0, 0, 0});
    handle->AddComponent<eng::SphereCollider>();
    auto* drag = handle->AddComponent<DragByCollider>();
    drag->lockCamera = true;
    Frames(1);
    ASSERT_FALSE(cam->isLocked());
    eng::Vector3 centre = cam->targetCamera->WorldToScreenPoint(eng::Vector3::zero);
    eng::Input::Feed().PointerMove({centre.x, centre.y});
    eng::Input::Feed().PointerButton(0, true);
    Frames(2);
    ASSERT_TRUE(drag->clicking());
    EXPECT_TRUE(DragByCollider::IsLockingCamera());
    EXPECT_TRUE(cam->isLocked());
    eng::Input::Feed().PointerButton(0, false);
    Frames(4);
    EXPECT_FALSE(cam->isLocked());
}

// --- camera operations ------------------------------------------------------------------------

TEST_F(CameraTest, FreeRotationKeepsTheElevationWithinEightyDegrees) {
    for (float vertical : {500.0f, -500.0f}) {
        // Starts level again, so the second direction is not measured from the 80 degrees the
        // first ended at.
        camT()->SetRotation(eng::Quaternion::identity);
        cam->RotateBy({30, vertical});
        float elevation = Math3d::RotationFromYPlane(*camT());
        EXPECT_NEAR(std::abs(elevation), 80, 0.05f) << vertical;
        // A positive vertical amount tilts the view downwards.
        EXPECT_EQ(elevation < 0, vertical > 0);
    }
}

TEST_F(CameraTest, MoveByLogsAndMovesWithoutBehaviours) {
    cam->MoveBy(eng::Vector3{1, 0, 0});
    ExpectNear(camT()->position(), {1, 0, -10});
    EXPECT_TRUE(log.Contains("Moving c by (1.00, 0.00, 0.00)"));
    cam->ZoomTo(40);
    cam->ZoomBy(5);
    // ZoomTo sets the field of view and ZoomBy adds to it: 40 + 5 = 45.
    EXPECT_FLOAT_EQ(cam->targetCamera->fieldOfView, 45);
}

// --- timed animations -------------------------------------------------------------------------

TEST_F(CameraTest, AFinishedAnimationGetsOneFinalTickAndAnEndlessOneKeepsGrowing) {
    std::vector<float> timed, endless;
    int owner1 = 0, owner2 = 0;
    cam->RegisterIterator(Ticker{{}, &owner1, "T", [&](float t) { timed.push_back(t); }}, 0.5f, 0, false);
    // A negative duration means no end: progress is counted in units of its size, so a quarter
    // second gives 1 and a full second 4. The two tickers share the name T and are kept apart by
    // their owner addresses.
    cam->RegisterIterator(Ticker{{}, &owner2, "T", [&](float t) { endless.push_back(t); }}, -0.25f, 1, false);
    Frames(60);
    ASSERT_FALSE(timed.empty());
    EXPECT_EQ(std::count(timed.begin(), timed.end(), 1.0f), 1);
    EXPECT_EQ(timed.back(), 1.0f);
    for (size_t i = 1; i < timed.size(); ++i) EXPECT_GT(timed[i], timed[i - 1]);
    EXPECT_GT(endless.back(), 3.5f);  // about a second in units of 0.25 s
    EXPECT_EQ(cam->iterators.size(), 1u);
}

TEST_F(CameraTest, InterruptEndsInterruptibleAnimationsOnceAtTheirEndState) {
    std::vector<float> a, b;
    int ownerA = 0, ownerB = 0;
    cam->RegisterIterator(Ticker{{}, &ownerA, "T", [&](float t) { a.push_back(t); }}, 5, 0, true);
    cam->RegisterIterator(Ticker{{}, &ownerB, "T", [&](float t) { b.push_back(t); }}, 5, 0, false);
    Frames(2);
    cam->Interrupt();
    // A second call in the same frame must not send another final tick.
    cam->Interrupt();
    EXPECT_EQ(a.back(), 1.0f);
    EXPECT_EQ(std::count(a.begin(), a.end(), 1.0f), 1);
    // A new interruptible animation in the same frame survives the second call.
    cam->RegisterIterator(Ticker{{}, &ownerA, "T", [&](float t) { a.push_back(t); }}, 5, 0, true);
    // Interrupt() works once per frame and has already done so in this one, so the animation
    // registered above goes on.
    cam->Interrupt();
    // The lookup goes by owner and name; the function plays no part and may be null.
    EXPECT_TRUE(cam->HasIterator(Ticker{{}, &ownerA, "T", nullptr}));
    EXPECT_TRUE(cam->HasIterator(Ticker{{}, &ownerB, "T", nullptr}));
    EXPECT_LT(b.back(), 1.0f);
    Frames(1);
    cam->Interrupt();  // a new frame: interrupts again
    EXPECT_FALSE(cam->HasIterator(Ticker{{}, &ownerA, "T", nullptr}));
}

TEST_F(CameraTest, RegisteringTheSameTickerAgainEndsTheFirstRun) {
    std::vector<float> ticks;
    int owner = 0;
    cam->RegisterIterator(Ticker{{}, &owner, "T", [&](float t) { ticks.push_back(t); }}, 5, 0, false);
    // Same owner and name, so this replaces the first run, which gets its final tick of 1. The new
    // function would add values from 10 up, and none is there because no frame has run.
    cam->RegisterIterator(Ticker{{}, &owner, "T", [&](float t) { ticks.push_back(10 + t); }}, 5, 0, false);
    EXPECT_EQ(ticks, std::vector<float>{1});
    EXPECT_EQ(cam->iterators.size(), 1u);
}

// --- saved state ------------------------------------------------------------------------------

TEST_F(CameraTest, TheSavedCameraRoundTripsWithoutASelection) {
    camT()->SetPosition({3, 4, 5});
    camT()->LookAt(eng::Vector3::zero);
    eng::Vector3 forward = camT()->forward();
    std::string saved = cam->Serialize();
    EXPECT_EQ(saved.find("selectedIdU"), std::string::npos);
    // Moves and turns the camera away, so the checks below pass only if Restore() does the work.
    camT()->SetPosition({0, 0, 0});
    camT()->SetRotation(eng::Quaternion::identity);
    ASSERT_TRUE(cam->Restore(saved));
    ExpectNear(camT()->position(), {3, 4, 5});
    ExpectNear(camT()->forward(), forward);
    EXPECT_EQ(cam->GetSelectedTargetObject(), nullptr);
}

TEST_F(CameraTest, TheSavedCameraReselectsItsObjectByPersistentIdentifier) {
    eng::SceneObject* planet = Target("Planet", {5, 0, 0});
    auto* ref = PObjectReference::GetIdU(planet);
    // The saved text holds this identifier and not the object, so it must be registered for
    // Restore() to find the planet.
    PersistenceManager::RegisterReference(planet, ref->IdU);
    cam->Select(planet);
    std::string saved = cam->Serialize();
    EXPECT_NE(saved.find(ref->IdU), std::string::npos);
    cam->UnSelect();
    ASSERT_TRUE(cam->Restore(saved));
    EXPECT_EQ(cam->GetSelectedTargetObject(), planet);
    // From (0, 0, -10) to the planet at (5, 0, 0) the direction is (5, 0, 10).
    ExpectNear(camT()->forward(), (eng::Vector3{5, 0, 10}).normalized());
}

TEST_F(CameraTest, ADelayedRestoreAppliesAboutAFifthOfASecondLater) {
    std::string saved = R"(<MCamSS><lookingAt><x>0</x><y>0</y><z>1</z></lookingAt>)"
                        R"(<lookingThrough><x>7</x><y>0</y><z>0</z></lookingThrough></MCamSS>)";
    cam->delayRestore = true;
    ASSERT_TRUE(cam->Restore(saved));
    Frames(6);  // 0.1 s
    ExpectNear(camT()->position(), {0, 0, -10});
    // Fifteen frames in all, a quarter of a second, which is past the delay.
    Frames(9);
    ExpectNear(camT()->position(), {7, 0, 0});
    EXPECT_TRUE(cam->serialToRestore.empty());
}

TEST_F(CameraTest, AnUnreadableSavedCameraIsRefusedAndChangesNothing) {
    for (const char* text : {"", "<MCamSS><lookingThrough><x>nan</x></lookingThrough></MCamSS>", "<Other/>"}) {
        EXPECT_FALSE(cam->Restore(text)) << text;
        ExpectNear(camT()->position(), {0, 0, -10});
    }
}

TEST_F(CameraTest, ASavedZeroDirectionKeepsTheCameraRotation) {
    camT()->SetRotation(eng::Quaternion::Euler({10, 20, 0}));
    eng::Vector3 forward = camT()->forward();
    // There is no lookingAt here, so the direction is read as zero and cannot give a rotation.
    ASSERT_TRUE(cam->Restore("<MCamSS><lookingThrough><x>1</x><y>2</y><z>3</z></lookingThrough></MCamSS>"));
    ExpectNear(camT()->position(), {1, 2, 3});
    ExpectNear(camT()->forward(), forward);
}

// A direction is a direction at any length the file can hold: the camera looks along it.
TEST_F(CameraTest, ASavedDirectionOfAnyLengthTurnsTheCameraAlongIt) {
    // The squares of 1E+30 and 3.4E+38 do not fit in a float, so a plain length would come out
    // infinite and the direction would be lost. Components left out of the text count as zero.
    struct Case {
        const char* at;
        eng::Vector3 forward;
    } cases[] = {{"<x>1E+30</x>", {1, 0, 0}},
                 {"<y>-3.4E+38</y><z>3.4E+38</z>", eng::Vector3{0, -1, 1}.normalized()},
                 {"<x>0.25</x>", {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        camT()->SetRotation(eng::Quaternion::identity);
        ASSERT_TRUE(cam->Restore(std::string("<MCamSS><lookingAt>") + c.at +
                                 "</lookingAt><lookingThrough><x>1</x></lookingThrough></MCamSS>"));
        ExpectNear(camT()->position(), {1, 0, 0});
        ExpectNear(camT()->forward(), c.forward);
    }
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

TEST_F(CameraTest, DestroyingOneGestureLayerKeepsTheOtherCamerasLayers) {
    auto* other = eng::SceneObject::Create("Other")->AddComponent<eng::Camera>();
    ScreenInput& mine = ScreenInput::Instance(cam->targetCamera.get());
    ScreenInput& theirs = ScreenInput::Instance(other);
    ASSERT_NE(&mine, &theirs);
    // Destroying one layer must leave the other registered: asking again returns the same object,
    // not a new one.
    eng::DestroyImmediate(mine.gameObject());
    EXPECT_EQ(&ScreenInput::Instance(other), &theirs);
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

TEST_F(CameraTest, AReactionThatDestroysTheControllerEndsTheSelectionQuietly) {
    std::vector<std::string> log;
    eng::SceneObject* a = Target("A");
    Recorder* first = AddRecorder(a, 0, &log);
    AddRecorder(a, 1, &log);
    // The controller is destroyed while its own Select() is still on the stack. It must not touch
    // itself afterwards, nor call the second behaviour. cam and camObject dangle from here on, so
    // the test asks the registry instead.
    first->onSelected = [this](MCam*) { eng::DestroyImmediate(camObject); };
    cam->Select(a);
    EXPECT_EQ(log, (std::vector<std::string>{"A:sel0"}));
    EXPECT_EQ(MCam::GetInstance(), nullptr);
}

}  // namespace
}  // namespace tomo::test
