/*
 * Checks the order in which recorded set-ups are entered, exited and interrupted as
 * StepSetupManager moves between steps. The fixture registers holders with overlapping step lists,
 * and their calls come back as "holder.event" strings. TakeCalls returns those recorded since it
 * was last called, so an expectation covers one change unless a test requests more.
 */
#include <gtest/gtest.h>

#include "tests/lessons/StepFlowFixture.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo::test {

namespace {

using Calls = std::vector<std::string>;

class SetupOrder : public StepFlowTest {
protected:
    // h2 is held for both "a" and "b", so a change between them refreshes it while h1 and h3 swap;
    // no holder lists "c".
    SetupOrder() {
        UseTrack();
        Holder("h1", {"a"});
        Holder("h2", {"a", "b"});
        Holder("h3", {"b"});
        log.Clear();
    }
};

TEST_F(SetupOrder, ForwardLeavesTheOldHoldersRunningUntilTheNextChange) {
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(TakeCalls(), (Calls{"h1.enter", "h2.enter"}));
    StepSetupManager::SelectStep("b");
    // Holders that leave come first, then those that arrive, and h2, which serves both steps, is
    // exited and entered last.
    EXPECT_EQ(TakeCalls(), (Calls{"h1.exit", "h3.enter", "h2.exit", "h2.enter"}));
    StepSetupManager::SelectStep("c");  // forward again: b's holders are interrupted at the next change
    EXPECT_EQ(TakeCalls(), (Calls{"h1.interrupt", "h2.exit", "h3.exit"}));
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(TakeCalls(), (Calls{"h2.interrupt", "h3.interrupt", "h1.enter", "h2.enter"}));
}

TEST_F(SetupOrder, BackwardsInterruptsAtOnceAndTheSameStepOnlyRefreshes) {
    StepSetupManager::SelectStep("b");
    TakeCalls();
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(TakeCalls(), (Calls{"h3.exit", "h3.interrupt", "h1.enter", "h2.exit", "h2.enter"}));
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(TakeCalls(), (Calls{"h1.exit", "h1.enter", "h2.exit", "h2.enter"}));
    EXPECT_EQ(StepSetupManager::GetLastSetupDone(), "a");
}

TEST_F(SetupOrder, EnterOutsideTheCycleChangesNothingElse) {
    StepSetupManager::SelectStep("a");
    TakeCalls();
    StepSetupManager::ExecuteSSEnterOutsideCycle("b");
    EXPECT_EQ(TakeCalls(), (Calls{"h2.enter", "h3.enter"}));
    EXPECT_EQ(StepSetupManager::GetLastSetupDone(), "a");
}

TEST_F(SetupOrder, AChangeRequestedByAnEnterRunsAfterTheCurrentOne) {
    auto* h1 = eng::SceneObject::Find("h1")->GetComponent<RecordingSetup>();
    h1->onEnter = [h1] {
        h1->onEnter = nullptr;
        StepSetupManager::SelectStep("b");
    };
    // "b" is requested while h1 is being entered, yet h2 is still entered for "a" before h1 exits;
    // a nested change would put h1.exit before h2.enter.
    StepSetupManager::SelectStep("a");
    EXPECT_EQ(TakeCalls(), (Calls{"h1.enter", "h2.enter", "h1.exit", "h3.enter", "h2.exit", "h2.enter"}));
    EXPECT_EQ(StepSetupManager::GetLastSetupDone(), "b");
}

TEST_F(StepFlowTest, ManagerIsMadeWhenMissingAndDuplicateEntriesKeepTheFirst) {
    auto* o = eng::SceneObject::Create("StepSetupManager");
    auto* m = o->AddComponent<StepSetupManager>();
    auto* first = eng::SceneObject::Create("first");
    first->AddComponent<RecordingSetup>()->tag = "first";
    auto* second = eng::SceneObject::Create("second");
    second->AddComponent<RecordingSetup>()->tag = "second";
    m->sceneSetup = {StepSetupObjs("x", first), StepSetupObjs("x", second)};
    m->initialStepID = "x";
    EXPECT_EQ(&StepSetupManager::Instance(), m);
    EXPECT_TRUE(log.Contains("Step setup defined twice for ID: x. Ignoring all but first"));
    // Start itself enters nothing; the set-up for the initial step comes in the following frame,
    // and only for the first "x" entry.
    Frames(1);  // Start
    EXPECT_TRUE(RecordingSetup::calls.empty());
    Frames(1);
    EXPECT_EQ(TakeCalls(), (Calls{"first.enter"}));
}

}  // namespace
}  // namespace tomo::test
