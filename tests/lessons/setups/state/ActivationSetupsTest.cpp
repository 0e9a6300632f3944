/*
 * Checks the setups that switch scene objects and behaviours on or off around a step. Most tests
 * are tables: a row gives a start state, a string of phases that Run plays in order, and the state
 * expected at the end, with a fresh target and setup for the row. StateSwitchProbe counts enables
 * and disables, which tells a restart from no change at all. The log is shared by the rows of a
 * test, so a check after the loop covers the whole table.
 */
#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "lessons/setups/state/activation/SSActivateBehaviour.h"
#include "lessons/setups/state/activation/SSActivateGOs.h"
#include "lessons/setups/state/activation/SSDeactivateGOs.h"
#include "lessons/setups/state/activation/SSResetGOs.h"
#include "lessons/setups/state/activation/SSShutoffAfterInitialization.h"
#include "tests/lessons/setups/state/StateSetupFixture.h"

namespace tomo::test {

// Counts the enables and disables it sees.
class StateSwitchProbe : public eng::Behaviour {
    TOMO_COMPONENT(StateSwitchProbe)
    int enables = 0, disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Registration gives the class the name that the behaviour tests put in desiredType.
TOMO_REGISTER(StateSwitchProbe, eng::Behaviour)

namespace {

// One row for the tables that switch whole objects. The phases are separated by spaces, and
// deactivate is read by the SSActivateGOs table alone; the other tables leave it false.
struct ActiveCase {
    const char* phases;
    bool deactivate;
    bool startActive;
    bool endActive;
};

TEST_F(StateSetupTest, ActivateObjectsTable) {
    // Entry and refresh make the object active, or inactive when deactivate is set, and exit does
    // the opposite. The state before entry is not remembered: an object active from the start is
    // still hidden by "exit". Interrupt changes nothing.
    const ActiveCase cases[] = {
        {"enter", false, false, true},
        {"enter exit", false, false, false},
        {"enter refresh", false, false, true},
        {"enter interrupt", false, false, true},
        {"enter exit exit", false, false, false},
        {"enter enter exit", false, false, false},
        {"exit", false, true, false},           // already shown: leaving still hides
        {"enter", false, true, true},           // already in the entered state: no change
        {"enter", true, true, false},
        {"enter exit", true, true, true},
        {"exit", true, false, true},
        {"refresh", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phases) + (c.deactivate ? " deactivate" : ""));
        auto* target = Make("target", c.startActive);
        auto* s = Setup<SSActivateGOs>();
        s->deactivate = c.deactivate;
        s->objectsToActivate = {eng::Ref(target)};
        Run(*s, c.phases);
        EXPECT_EQ(target->activeSelf(), c.endActive);
    }
}

TEST_F(StateSetupTest, ActivateObjectsWarnsOfEmptyEntriesOnEntryOnly) {
    auto* target = Make("target", false);
    auto* s = Setup<SSActivateGOs>();
    s->objectsToActivate = {eng::Ref<eng::SceneObject>(), eng::Ref(target)};
    // The exit comes first because the log keeps its lines: after an entry the warning would
    // already be there and the check for silence would fail.
    s->ExitStep();
    EXPECT_FALSE(log.Contains("NULL GO"));
    s->EnterStep();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NULL GO holder"));
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(StateSetupTest, DeactivateObjectsTable) {
    // Exit shows the object even if it was hidden before and the step was never entered, as the
    // "exit" row has it.
    const ActiveCase cases[] = {
        {"enter", false, true, false},   {"enter exit", false, true, true},  {"refresh", false, true, false},
        {"enter interrupt", false, true, false}, {"exit", false, false, true},   {"enter exit exit", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phases);
        auto* target = Make("target", c.startActive);
        auto* s = Setup<SSDeactivateGOs>();
        // The empty entry goes into the list of each row, and the check after the loop expects no
        // "NULL GO" warning for it, unlike SSActivateGOs on entry.
        s->objectsToDeactivate = {eng::Ref(target), eng::Ref<eng::SceneObject>()};
        Run(*s, c.phases);
        EXPECT_EQ(target->activeSelf(), c.endActive);
    }
    EXPECT_FALSE(log.Contains("NULL GO"));
}

TEST_F(StateSetupTest, ResetObjectsRestartsActiveOnesOnEntryAndRefresh) {
    auto* on = Make("on");
    auto* off = Make("off", false);
    auto* onProbe = on->AddComponent<StateSwitchProbe>();
    auto* offProbe = off->AddComponent<StateSwitchProbe>();
    auto* s = Setup<SSResetGOs>();
    s->objectsToReset = {eng::Ref(on), eng::Ref(off), eng::Ref<eng::SceneObject>()};
    // Entry and refresh each switch the active object off and on again, while exit and interrupt
    // do nothing. With the enable from its creation that makes 2 disables and 1 + 2 = 3 enables.
    Run(*s, "enter exit interrupt refresh");
    EXPECT_EQ(onProbe->disables, 2);
    EXPECT_EQ(onProbe->enables, 3);  // the first from its creation
    EXPECT_TRUE(on->activeSelf());
    // Resetting must not wake an object that was off, so its probe never sees an enable.
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(offProbe->enables, 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);  // "NULL GO holder" on each entry
}

TEST_F(StateSetupTest, ShutoffDeactivatesOnEntryAndNeverBringsBack) {
    // Only entry hides the object. The last row runs the other three phases and the object stays
    // active; the second shows that exit does not undo the entry.
    const ActiveCase cases[] = {
        {"enter", false, true, false}, {"enter exit", false, true, false}, {"refresh interrupt exit", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phases);
        auto* target = Make("target", c.startActive);
        auto* s = Setup<SSShutoffAfterInitialization>();
        s->objectsToDeactivate = {eng::Ref(target)};
        Run(*s, c.phases);
        EXPECT_EQ(target->activeSelf(), c.endActive);
    }
}

TEST_F(StateSetupTest, ActivateBehaviourTable) {
    struct Case {
        const char* phases;
        bool disable;
        bool startEnabled;
        bool endEnabled;
    };
    // Entry and refresh enable the behaviour and exit disables it; with disable set, entry and
    // exit swap. A second exit changes nothing more.
    const Case cases[] = {
        {"enter", false, false, true},        {"enter exit", false, false, false}, {"enter refresh", false, false, true},
        {"enter interrupt", false, false, true}, {"enter", true, true, false},      {"enter exit", true, true, true},
        {"enter exit exit", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phases) + (c.disable ? " disable" : ""));
        auto* target = Make("target", false);  // an inactive object's components switch too
        auto* probe = target->AddComponent<StateSwitchProbe>();
        probe->SetEnabled(c.startEnabled);
        auto* s = Setup<SSActivateBehaviour>();
        BehaviourTypes record;
        record.desiredType = "StateSwitchProbe";
        // Besides the target the record holds an object without the behaviour and an empty entry.
        // Both must be passed over without a warning, which the count after the loop checks.
        record.objects = {eng::Ref(target), eng::Ref(Make("bare")), eng::Ref<eng::SceneObject>()};
        record.disable = c.disable;
        s->typesToSearch = {record};
        Run(*s, c.phases);
        // This reads the component's own switch, which can be on although its object is inactive.
        EXPECT_EQ(probe->enabled(), c.endEnabled);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(StateSetupTest, ActivateBehaviourFindsClassesByRegisteredNameAndReportsAnUnknownOneOnce) {
    auto* target = Make("target");
    auto* s = Setup<SSActivateBehaviour>();
    BehaviourTypes unknown, notScript;
    unknown.desiredType = "NoSuchBehaviour";
    unknown.objects = {eng::Ref(target)};
    notScript.desiredType = "Transform";  // a component, not a script
    notScript.objects = {eng::Ref(target)};
    s->typesToSearch = {unknown, notScript};
    // Four phases run over two records whose names cannot be resolved, and two warnings are
    // expected: one for each name, not one for each phase.
    Run(*s, "enter exit enter refresh");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("no script class named \"NoSuchBehaviour\""));
    EXPECT_TRUE(log.Contains("no script class named \"Transform\""));
}

}  // namespace
}  // namespace tomo::test
