// The two cut set-ups: a cut view while the step lasts, the whole object after it, each going by
// its own flag of the cut behaviour.
#include <gtest/gtest.h>

#include "lessons/setups/model/SSCutMObjs.h"
#include "lessons/setups/model/SSShowCut.h"
#include "objects/behaviours/MOShowCutted.h"
#include "tests/lessons/setups/model/ModelSetupFixture.h"

namespace tomo::test {
namespace {

class CutSetups : public ModelSetupTest {
protected:
    CutSetups() {
        cut = model->AddComponent<MOShowCutted>();
        Frames(1);  // the parts are collected on start
        cutMObjs = Setup<SSCutMObjs>();
        cutMObjs->objectsToCut = {cut};
        showCut = Setup<SSShowCut>();
        showCut->CuttedObjects = {cut};
    }
    // "cut", "whole" or "mixed" from the flags and the parts shown.
    std::string Shown() const {
        const bool cutView = cut->showingCutted && cut->isCutted && cutted->activeSelf() && !mesh->activeSelf();
        const bool wholeView = !cut->showingCutted && !cut->isCutted && !cutted->activeSelf() && mesh->activeSelf();
        return cutView ? "cut" : wholeView ? "whole" : "mixed";
    }
    MOShowCutted* cut = nullptr;
    SSCutMObjs* cutMObjs = nullptr;
    SSShowCut* showCut = nullptr;
};

TEST_F(CutSetups, EachOperationFromEachStartingView) {
    struct Row {
        bool startCut;
        Op op;
        const char* after;
    };
    const Row rows[] = {
        {false, Op::Enter, "cut"},       {true, Op::Enter, "cut"},        {false, Op::Exit, "whole"},
        {true, Op::Exit, "whole"},       {false, Op::Refresh, "cut"},     {true, Op::Refresh, "cut"},
        {false, Op::Interrupt, "whole"}, {true, Op::Interrupt, "cut"},
    };
    for (StepSetupObj* setup : std::initializer_list<StepSetupObj*>{cutMObjs, showCut})
        for (const Row& r : rows) {
            r.startCut ? cut->ShowCutted() : cut->ShowWhole();
            Apply(*setup, r.op);
            EXPECT_EQ(Shown(), r.after) << setup->GetType().name() << ' ' << Name(r.op) << " from "
                                        << (r.startCut ? "cut" : "whole");
        }
}

TEST_F(CutSetups, FlagsSetApartByTheSceneTellTheTwoApart) {
    cut->ShowWhole();
    cut->showingCutted = true;  // as a scene may set it at load
    cutMObjs->EnterStep();
    EXPECT_TRUE(mesh->activeSelf()) << "showingCutted set: no cut";
    showCut->EnterStep();
    EXPECT_EQ(Shown(), "cut") << "isCutted clear: cut";

    cut->showingCutted = false;
    cutMObjs->ExitStep();
    EXPECT_TRUE(cutted->activeSelf()) << "showingCutted clear: nothing to undo";
    showCut->ExitStep();
    EXPECT_EQ(Shown(), "whole");
}

}  // namespace
}  // namespace tomo::test
