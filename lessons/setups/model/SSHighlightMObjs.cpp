/*
 * Colours each listed model on entry and removes the highlight on leaving. No earlier highlight is
 * saved, so leaving does not bring one back.
 */
#include "lessons/setups/model/SSHighlightMObjs.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSHighlightMObjs, StepSetupObj, fields(highlights),
              methods(EnterStep, ExitStep, InterruptStep, RefreshStep))

namespace {
// Tells ForEachRecord which reference in a record leads to the model its action receives.
const eng::Ref<eng::SceneObject>& Highlightable(const StepHighlightSetup& s) { return s.highlightable; }
}  // namespace

void SSHighlightMObjs::EnterStep() {
    targets.ForEachRecord(highlights, *this, Highlightable,
                          [](eng::SceneObject& model, const StepHighlightSetup& s) { HighlightModel(model, s.color); });
}

void SSHighlightMObjs::ExitStep() {
    targets.ForEachRecord(highlights, *this, Highlightable,
                          [](eng::SceneObject& model, const StepHighlightSetup&) { UnhighlightModel(model); });
}

}  // namespace tomo
