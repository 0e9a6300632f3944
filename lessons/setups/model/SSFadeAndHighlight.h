#pragma once
// Step set-up that fades model objects to a chosen alpha and highlights others. Entering saves
// each faded object's transparent alpha and leaving writes it back; an object already
// transparent at entry is neither saved nor changed, and leaving makes it opaque all the same.
#include <optional>
#include <string>
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/setups/model/SetupTargets.h"
#include "lessons/setups/model/StepHighlightSetup.h"

namespace tomo {

class MOAlphaControl;

class SSFadeAndHighlight : public StepSetupObj {
    TOMO_COMPONENT(SSFadeAndHighlight)

    float desiredAlpha = 0.2f;
    std::vector<eng::Ref<MOAlphaControl>> Transparencies;
    std::vector<StepHighlightSetup> highlights;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override {}
    // Entering again: objects still transparent are skipped, the highlights set again.
    void RefreshStep() override { EnterStep(); }

    // Authoring aid: appends the records of the holder's SSHighlightMObjs, if it has one.
    void CopyHighlightsFromSS();

    // The transparent alpha kept for a control, if one was saved.
    std::optional<float> SavedAlpha(const MOAlphaControl& control) const;
    // "restores <object>=<alpha> ..." while entered; empty otherwise.
    std::string DebugState() const override;

private:
    struct Saved {
        eng::Ref<MOAlphaControl> control;
        float alpha = 0;
        // Saved by an entry since the last leaving: a further entry without a leaving (a
        // refresh, or an entry outside the step cycle) keeps it, since the control's alpha is
        // then this set-up's own.
        bool held = false;
    };
    void Fade(MOAlphaControl& control);
    void Save(MOAlphaControl& control);
    Saved* Find(const MOAlphaControl& control);

    std::vector<Saved> originalAlphas;
    SetupTargets targets;
};

}  // namespace tomo
