/*
 * Checks what a step selection does and when. For a step in the active scene, the exit event, the
 * current step, the shown page and the set-ups change during the call, while the enter event
 * follows one frame later, so tests run Frames where they need it. A selection requested from
 * inside another waits until that one is finished, even when a listener or a set-up throws.
 * HandOver covers steps that lie in another scene, where a dialog decides and a StepSetter object
 * carries the choice across the load.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/ui/controls/Selectable.h"
#include "lessons/StepSetter.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {
namespace {

using Events = std::vector<std::string>;

class Selection : public StepFlowTest {
protected:
    Selection() {
        UseTrack();
        eng::SceneObject::Create("HtmlManager")->AddComponent<SideHtmlContentManager>();
        TrackManager& m = TrackManager::instance();
        exitListener = m.onExitStep.Connect([this](const TrackStepPtr& s) { events.push_back("exit " + s->Id()); });
        enterListener = m.onEnterStep.Connect([this](const TrackStepPtr& s) { events.push_back("enter " + s->Id()); });
    }
    std::string Current() { return TrackManager::GetCurrentTrack()->CurrentStepIDIncludingInit(); }
    std::string Shown() { return SideHtmlContentManager::instance()->shownId; }
    // The set-ups entered since the last call, in order.
    Events Enters() {
        Events out;
        for (auto& call : TakeCalls())
            if (call.ends_with(".enter")) out.push_back(call);
        return out;
    }
    Events events;
    // Declared after events so that they are destroyed, and thus disconnected, before the vector
    // their listeners write to.
    eng::ScopedConnection exitListener, enterListener;
};

TEST_F(Selection, ExitComesAtOnceAndEnterOneFrameLater) {
    TrackManager::SelectStepById("a");
    Frames(1);
    events.clear();
    TrackManager::SelectStepById("b");
    EXPECT_EQ(events, (Events{"exit a"}));
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(Shown(), "b");
    Frames(1);
    EXPECT_EQ(events, (Events{"exit a", "enter b"}));
}

TEST_F(Selection, TwoSelectionsInOneFrameEnterOnlyTheLastAndItIsTheOneLeftNext) {
    TrackManager::SelectStepById("a");
    Frames(1);
    events.clear();
    TrackManager::SelectStepById("b");
    TrackManager::SelectStepById("c");
    Frames(1);
    // b is replaced before its enter event is due, so it gets neither that event nor an exit of
    // its own.
    EXPECT_EQ(events, (Events{"exit a", "enter c"}));
    TrackManager::SelectStepById("a");
    EXPECT_EQ(events.back(), "exit c");
}

TEST_F(Selection, SelectionFromASetupRunsAfterTheCurrentSelection) {
    Holder("h", {"a"})->GetComponent<RecordingSetup>()->onEnter = [] { TrackManager::SelectStepById("b"); };
    Holder("k", {"b"});
    TrackManager::SelectStepById("a");
    // The outer call returns only once the queued selection of "b" has run too.
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"h.enter", "h.exit", "k.enter"}));
    Frames(1);
    EXPECT_EQ(events, (Events{"enter b"}));
}

TEST_F(Selection, AThrownSelectionLeavesTheQueueRunningAndRunsTheOnesQueuedBehindItInOrder) {
    TrackManager::SelectStepById("a");
    Frames(1);
    for (const char* step : {"a", "b", "c"}) Holder(step, {step});
    bool fail = true;
    // Clearing fail first lets the exits raised by the queued selections pass; the exception still
    // comes after "c" and "a" have been queued.
    auto failing = TrackManager::instance().onExitStep.Connect([&fail](const TrackStepPtr&) {
        if (!fail) return;
        fail = false;
        TrackManager::SelectStepById("c");
        TrackManager::SelectStepById("a");
        throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(TrackManager::SelectStepById("b"), std::runtime_error);
    EXPECT_EQ(Current(), "a");
    // The exception reaches the caller after the queue has emptied: b's set-up is still entered,
    // then c's and a's, which leaves "a" current.
    EXPECT_EQ(Enters(), (Events{"b.enter", "c.enter", "a.enter"}));
    TrackManager::SelectStepById("c");  // later selections run at once
    EXPECT_EQ(Current(), "c");
    EXPECT_EQ(Enters(), (Events{"c.enter"}));
}

TEST_F(Selection, ASetupThatThrowsLeavesLaterStepChangesRunning) {
    bool fail = true;
    Holder("b", {"b"})->GetComponent<RecordingSetup>()->onEnter = [&fail] {
        if (!fail) return;
        fail = false;
        TrackManager::SelectStepById("c");
        throw std::runtime_error("set-up failed");
    };
    Holder("c", {"c"});
    Holder("a", {"a"});
    EXPECT_THROW(TrackManager::SelectStepById("b"), std::runtime_error);
    EXPECT_EQ(Current(), "c");
    EXPECT_EQ(Enters(), (Events{"b.enter", "c.enter"}));
    TrackManager::SelectStepById("a");
    EXPECT_EQ(Enters(), (Events{"a.enter"}));
}

TEST_F(Selection, UnknownStepWarnsAndChangesNothing) {
    TrackManager::SelectStepById("a");
    TrackManager::SelectStepById("zz");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No step found on track: zz"));
    EXPECT_EQ(Current(), "a");
}

TEST_F(Selection, NextAndPreviousWalkTheTrackAndPreviousOnTheFirstShowsTheIndex) {
    TrackManager::SelectNextStep();  // before any selection: the first step
    Frames(1);
    EXPECT_EQ(Current(), "a");
    TrackManager::SelectNextStep();
    Frames(1);
    EXPECT_EQ(Current(), "b");
    TrackManager::SelectPreviousStep();
    Frames(1);
    EXPECT_EQ(Current(), "a");
    TrackManager::SelectPreviousStep();
    EXPECT_EQ(Shown(), "index");
    // The index page is not a step of the track; analytics still reports "a" as in use.
    EXPECT_EQ(AnalyticsManager::instance()->stepInUse, "a");
    EXPECT_EQ(AnalyticsManager::instance()->currSelectionType, StepSelectType::Navigation);
    TrackManager::SelectNextStep();  // the first step again, not the second
    Frames(1);
    EXPECT_EQ(Current(), "a");
    EXPECT_EQ(Shown(), "a");
}

TEST_F(Selection, NextOnTheLastStepDoesNothing) {
    TrackManager::instance().AddTracksFromText("#S\nL@Lab\n\tP@Lab\n\t\tx@Lab\n\t\ty@Lab\n");
    TrackManager::DoLoadTrack("S", false);
    TrackManager::SelectStepById("y");
    Frames(1);
    // Selecting "y" may already have closed a step, so the counters are compared with their values
    // from just before the call.
    int uses = AnalyticsManager::instance()->closedSteps;
    std::string open = AnalyticsManager::instance()->stepInUse;
    events.clear();
    TrackManager::SelectNextStep();
    Frames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AnalyticsManager::instance()->closedSteps, uses);
    EXPECT_EQ(AnalyticsManager::instance()->stepInUse, open);
}

// Before any selection the current step is the first one; on a single-step track that is also
// the last, so "next" neither enters it nor reports it.
TEST_F(Selection, NextBeforeAnySelectionOnASingleStepTrackDoesNothing) {
    TrackManager::instance().AddTracksFromText("#One\nL@Lab\n\tP@Lab\n\t\tonly@Lab\n");
    TrackManager::DoLoadTrack("One", false);
    events.clear();
    TrackManager::SelectNextStep();
    // An enter event would arrive a frame late, so the frames give a wrong one time to show up.
    Frames(2);
    EXPECT_EQ(Current(), "init");
    EXPECT_TRUE(events.empty());
    EXPECT_NE(Shown(), "only");
    EXPECT_EQ(AnalyticsManager::instance()->stepInUse, "");
    EXPECT_EQ(AnalyticsManager::instance()->closedSteps, 0);
}

class HandOver : public Selection {
protected:
    HandOver() { eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources"); }
    // Recognises the dialog by a name that starts with "UIM" and an OK button under its panel.
    // Returns nullptr when no object fits, so callers assert the result before pressing anything.
    eng::SceneObject* Dialog() {
        for (auto* root : eng::AllRootObjects()) {
            eng::SceneObject* found = nullptr;
            root->Walk([&](eng::SceneObject* o) {
                if (o->name.rfind("UIM", 0) == 0 && o->FindChild("Panel/OkButton")) found = o;
                return !found;
            });
            if (found) return found;
        }
        return nullptr;
    }
};

TEST_F(HandOver, CancelClearsThePendingLoadAndTheSelection) {
    TrackManager::SelectStepById("a");
    Frames(1);
    // "o" lies in the scene Other, so the selection stops at the dialog, with the scene to load
    // already noted.
    TrackManager::SelectStepById("o");
    eng::SceneObject* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TrackManager::toLoadScene(), "Other");
    EXPECT_EQ(Current(), "a");  // nothing else changed
    dialog->FindChild("Panel/CancelButton")->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(TrackManager::toLoadScene(), "");
    EXPECT_EQ(TrackManager::trackToUse(), "");
    // Cancelling does not go back to "a": the track is left with nothing selected.
    EXPECT_EQ(Current(), "init");
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("StepSetter"), nullptr);
}

TEST_F(HandOver, OkCarriesTheTrackAndTheStepIntoTheOtherScene) {
    TrackManager::SelectStepById("a");
    Frames(1);
    TrackManager::SelectStepById("o");
    eng::SceneObject* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    events.clear();
    dialog->FindChild("Panel/OkButton")->GetComponent<eng::Button>()->Press();
    // "a" is left as soon as OK is pressed, though "o" is entered only in the new scene.
    EXPECT_EQ(events, (Events{"exit a"}));
    ASSERT_NE(eng::SceneObject::FindIncludingInactive("StepSetter"), nullptr);
    // The loading panel shows for a second before the load.
    Frames(55);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Lab");
    for (int i = 0; i < 15 && eng::SceneManager::GetActiveScene().name() != "Other"; ++i) Frames(1);
    ASSERT_EQ(eng::SceneManager::GetActiveScene().name(), "Other");
    EXPECT_EQ(TrackManager::trackToUse(), "T");
    // The other scene's own initial set-up is replaced by the step setter's selection.
    auto* setupHost = eng::SceneObject::Create("StepSetupManager");
    setupHost->AddComponent<StepSetupManager>()->initialStepID = "o";
    TrackManager::SetupTrack();
    eng::SceneObject::Create("HtmlManager")->AddComponent<SideHtmlContentManager>();
    Frames(5);
    EXPECT_NE(Current(), "o");  // not yet: about 0.3 s after the scene became active
    EXPECT_EQ(StepSetupManager::Instance().initialStepID, "");
    Frames(20);
    EXPECT_EQ(Current(), "o");
    // The extra frames let the enter event go out and the StepSetter object disappear.
    Frames(2);
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("StepSetter"), nullptr);
    EXPECT_EQ(events.back(), "enter o");
}

}  // namespace
}  // namespace tomo::test
