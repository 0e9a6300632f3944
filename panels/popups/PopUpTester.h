#pragma once
// Development aid: loads fixed texts into a pop-up window on its first frame.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "panels/popups/PopUpHandler.h"

namespace tomo {

class PopUpTester : public eng::Behaviour {
    TOMO_COMPONENT(PopUpTester)

    std::vector<std::string> texts;
    eng::Ref<PopUpHandler> puh;

protected:
    void Start() override;
};

}  // namespace tomo
