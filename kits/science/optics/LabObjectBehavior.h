#pragma once
// Base of the lab objects: selection by the scene, hint particles (indicators) shown while the
// object is selected, and a count-down the derived kinds use between hints.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"

namespace tomo {

class LabObjectBehavior : public eng::Behaviour {
    TOMO_COMPONENT(LabObjectBehavior)

    bool showTips = true;
    bool isSelected = false;
    bool showIndicators = false;
    std::vector<eng::Ref<eng::SceneObject>> particleIndicators;
    float TimeCounter = 0;  // seconds

    void Select() { isSelected = true; }
    void Desselect() { isSelected = false; }
    void TurnOnIndicators() { SetIndicators(true); }
    void TurnOffIndicators() { SetIndicators(false); }
    // Counts TimeCounter down by the frame time while positive; a negative value becomes 0.
    void RunCounter();
    virtual void ManageIndicators() { RunCounter(); }
    // With showTips: indicators off while not selected; when selected, on (if showIndicators
    // and not yet showing), then ManageIndicators.
    void IndicatorTips();
    bool indicatorsShowing() const { return indicatorsShowing_; }

private:
    void SetIndicators(bool on);
    bool indicatorsShowing_ = false;
};

}  // namespace tomo
