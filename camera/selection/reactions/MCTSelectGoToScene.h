#pragma once
// Opens a lesson step when its object is selected. The step may belong to another scene, which
// then loads at the end of the frame; a step that selects another object ends this selection's
// reactions (the controller stops once its target changes). The step already selected is not
// selected again: a step whose set-up selects this object would otherwise open itself without end.
#include <string>

#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTSelectGoToScene : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTSelectGoToScene)

    std::string StepID;

    int Priority() override { return 0; }
    void Selected(MCam* cam) override;
};

}  // namespace tomo
