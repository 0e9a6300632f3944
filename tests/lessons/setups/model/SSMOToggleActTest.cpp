// Turning model-object part groups away from their start state for a step and back after it.
#include <gtest/gtest.h>

#include "lessons/setups/model/SSMOToggleAct.h"
#include "objects/behaviours/MOToggleActive.h"
#include "tests/lessons/setups/model/ModelSetupFixture.h"

namespace tomo::test {
namespace {

class ToggleSetup : public ModelSetupTest {
protected:
    ToggleSetup() {
        toggle = model->AddComponent<MOToggleActive>();
        Frames(1);  // collects the mesh, cut and highlight parts and shows them
        setup = Setup<SSMOToggleAct>();
        setup->mots = {toggle};
    }
    // "on", "off" or "mixed" from the parts.
    std::string Parts() const {
        const int on = mesh->activeSelf() + cutted->activeSelf() + glow->activeSelf();
        return on == 3 ? "on" : on == 0 ? "off" : "mixed";
    }
    MOToggleActive* toggle = nullptr;
    SSMOToggleAct* setup = nullptr;
};

TEST_F(ToggleSetup, EachOperationFromEachStartStateAndShownState) {
    struct Row {
        bool startsOn;
        bool shown;  // the parts before the operation
        Op op;
        const char* after;
    };
    const Row rows[] = {
        {true, true, Op::Enter, "off"},       {false, false, Op::Enter, "on"},   {true, false, Op::Exit, "on"},
        {false, true, Op::Exit, "off"},       {true, true, Op::Exit, "on"},      {true, false, Op::Refresh, "off"},
        {false, true, Op::Refresh, "on"},     {true, false, Op::Interrupt, "off"}, {false, true, Op::Interrupt, "on"},
    };
    for (const Row& r : rows) {
        toggle->startsOn = r.startsOn;
        r.shown ? toggle->Show() : toggle->Hide();
        Apply(*setup, r.op);
        EXPECT_EQ(Parts(), r.after) << Name(r.op) << " startsOn " << r.startsOn << " shown " << r.shown;
    }
}

TEST_F(ToggleSetup, AGroupThatStartsOffIsShownForTheStepAndHiddenAfterItEvenTwice) {
    toggle->startsOn = false;
    toggle->Hide();
    setup->mots.push_back(nullptr);
    setup->EnterStep();
    EXPECT_EQ(Parts(), "on");
    setup->ExitStep();
    setup->ExitStep();
    EXPECT_EQ(Parts(), "off");
    EXPECT_EQ(NullWarnings(), 1);
}

}  // namespace
}  // namespace tomo::test
