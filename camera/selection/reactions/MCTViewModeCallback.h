#pragma once
// Tells a view-mode step set-up that its object was selected, so that the view-mode menu marks
// the mode that selects this object.
#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class SSViewMode;

class MCTViewModeCallback : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTViewModeCallback)

    eng::Ref<SSViewMode> targetViewMode;

    int Priority() override { return 4; }
    void Selected(MCam* cam) override;
};

}  // namespace tomo
