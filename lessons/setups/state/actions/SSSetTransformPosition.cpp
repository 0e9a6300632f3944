/*
 * Writes the configured pose to the target on entry and, with fixate, schedules one of the two Fix
 * methods to write it again. The repetition goes by method name, so the names spelled out here
 * must match the registered methods.
 */
#include "lessons/setups/state/actions/SSSetTransformPosition.h"

#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSSetTransformPosition, StepSetupObj, fields(target, position, rotation, local, fixate),
              methods(EnterStep, ExitStep, FixLocalRotation, FixGlobalRotation))

void SSSetTransformPosition::EnterStep() {
    if (!target) {
        missingTarget_("SSSetTransformPosition on " + name() + ": no target");
        return;
    }
    // Timed invocations run on inactive holders too; an entry without a leaving restarts them.
    ExitStep();
    eng::Name fix(local ? "FixLocalRotation" : "FixGlobalRotation");
    local ? FixLocalRotation() : FixGlobalRotation();
    if (fixate) InvokeRepeating(fix, kFixInterval, kFixInterval);
}

// Cancels both names, as local may have changed since the entry that started the repetition.
void SSSetTransformPosition::ExitStep() {
    CancelInvoke(eng::Name("FixLocalRotation"));
    CancelInvoke(eng::Name("FixGlobalRotation"));
}

void SSSetTransformPosition::FixLocalRotation() {
    // The target can disappear between repetitions, so each call checks it again.
    if (eng::Transform* t = target.get()) {
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
    }
}

void SSSetTransformPosition::FixGlobalRotation() {
    if (eng::Transform* t = target.get()) {
        t->SetPosition(position);
        t->SetRotation(rotation);
    }
}

}  // namespace tomo
