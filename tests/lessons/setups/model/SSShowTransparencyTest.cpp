// Showing model objects transparent for a step, each with its own alpha.
#include <gtest/gtest.h>

#include "lessons/setups/model/SSShowTransparency.h"
#include "objects/materials/MOAlphaControl.h"
#include "tests/lessons/setups/model/ModelSetupFixture.h"

namespace tomo::test {
namespace {

class TransparencySetup : public ModelSetupTest {
protected:
    TransparencySetup() {
        control = model->AddComponent<MOAlphaControl>();
        control->addAlphablesAutomatically = true;
        // The level belongs to the control and the setup names none of its own. The table checks
        // after each operation that it is still 0.4.
        control->alphaForTransparent = 0.4f;
        Frames(1);
        setup = Setup<SSShowTransparency>();
        setup->Transparencies = {control};
    }
    MOAlphaControl* control = nullptr;
    SSShowTransparency* setup = nullptr;
};

TEST_F(TransparencySetup, EachOperationFromEachStartingState) {
    struct Row {
        bool startTransparent;
        Op op;
        bool transparent;
    };
    // A control already transparent stays so on entry: showing it again would toggle it opaque.
    const Row rows[] = {
        {false, Op::Enter, true},   {true, Op::Enter, true},  {false, Op::Exit, false},
        {true, Op::Exit, false},    {false, Op::Refresh, true}, {true, Op::Refresh, true},
        {true, Op::Interrupt, true}, {false, Op::Interrupt, false},
    };
    for (const Row& r : rows) {
        // ShowTransparent toggles, so the control is made opaque first. The first row ends
        // transparent, and without this reset the second row's ShowTransparent would turn it
        // opaque and start the row from the wrong state.
        control->ShowOpaque();
        if (r.startTransparent) control->ShowTransparent();
        Apply(*setup, r.op);
        // Here alpha is a flag that is true while the control shows transparent; the level itself
        // is alphaForTransparent.
        EXPECT_EQ(control->alpha, r.transparent) << Name(r.op) << " from " << r.startTransparent;
        EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.4f) << "the control's own alpha";
    }
}

TEST_F(TransparencySetup, LeavingTwiceAndEmptyEntries) {
    setup->Transparencies = {control, nullptr};
    setup->EnterStep();
    setup->ExitStep();
    // The second exit must not toggle the control back to transparent.
    setup->ExitStep();
    EXPECT_FALSE(control->alpha);
    EXPECT_EQ(NullWarnings(), 1);
}

}  // namespace
}  // namespace tomo::test
