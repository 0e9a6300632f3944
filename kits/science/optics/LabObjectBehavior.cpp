/*
 * Switches an object's indicators according to its selection and runs its count-down.
 * IndicatorTips makes the decision and ends in the virtual ManageIndicators, where a derived kind
 * can put its own timing in place of the plain count-down.
 */
#include "kits/science/optics/LabObjectBehavior.h"

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(LabObjectBehavior, eng::Behaviour,
              fields(showTips, isSelected, showIndicators, particleIndicators, TimeCounter),
              methods(Select, Desselect, TurnOnIndicators, TurnOffIndicators))

void LabObjectBehavior::SetIndicators(bool on) {
    for (auto& o : particleIndicators)
        if (o) o->SetActive(on);
    indicatorsShowing_ = on;
}

void LabObjectBehavior::RunCounter() {
    // The last step can overshoot: 0.01 less a frame of 0.02 leaves -0.01, which the next call
    // sets to 0.
    if (TimeCounter > 0) TimeCounter -= eng::Time::deltaTime();
    else if (TimeCounter < 0) TimeCounter = 0;
}

void LabObjectBehavior::IndicatorTips() {
    if (!showTips || particleIndicators.empty()) return;
    if (!isSelected) {
        TurnOffIndicators();
        return;
    }
    // The flag keeps the indicators from being activated again on each call.
    if (showIndicators && !indicatorsShowing_) TurnOnIndicators();
    ManageIndicators();
}

}  // namespace tomo
