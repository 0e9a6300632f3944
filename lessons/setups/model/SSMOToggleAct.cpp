/*
 * Flips each part group against its startsOn flag on entry and back on leaving. The direction
 * comes from that flag, not from the current state, so repeating an entry asks for the same state
 * again.
 */
#include "lessons/setups/model/SSMOToggleAct.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/behaviours/MOToggleActive.h"

namespace tomo {

TOMO_REGISTER(SSMOToggleAct, StepSetupObj, fields(mots), methods(EnterStep, ExitStep, InterruptStep, RefreshStep))

void SSMOToggleAct::EnterStep() {
    targets.ForEach(mots, *this, [](MOToggleActive& t) {
        if (t.startsOn)
            t.Hide();
        else
            t.Show();
    });
}

void SSMOToggleAct::ExitStep() {
    targets.ForEach(mots, *this, [](MOToggleActive& t) {
        if (t.startsOn)
            t.Show();
        else
            t.Hide();
    });
}

}  // namespace tomo
