#pragma once
// Hides its object in every language but one.
#include "engine/core/objects/Component.h"

namespace tomo {

class ActivateBasedOnLanguage : public eng::Behaviour {
    TOMO_COMPONENT(ActivateBasedOnLanguage)
    int activeAt = 1;

protected:
    void Start() override;
};

}  // namespace tomo
