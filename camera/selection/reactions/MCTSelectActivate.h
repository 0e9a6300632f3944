#pragma once
// Shows and hides objects with the selection: selecting activates `toActivate`, then deactivates
// `toDeactivate`; unselecting deactivates `toActivate`, then activates `toDeactivate`. An object
// in both lists therefore ends hidden while selected and shown otherwise.
#include <vector>

#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTSelectActivate : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTSelectActivate)

    std::vector<eng::Ref<eng::SceneObject>> toActivate;
    std::vector<eng::Ref<eng::SceneObject>> toDeactivate;

    int Priority() override { return 0; }
    void Selected(MCam* cam) override;
    void Unselected(MCam* cam) override;
};

}  // namespace tomo
