#pragma once
// A quiz slot: takes only the token it expects, or, with `needConfirmation`, any token until
// Confirm sends a wrong one back to the list.
#include <string>

#include "assessment/tokens/OMSlot.h"
#include "engine/math/Vector3.h"

namespace tomo {

class OMSlotQuiz : public OMSlot {
    TOMO_COMPONENT(OMSlotQuiz)

    std::string idToReceive;
    eng::Ref<eng::SceneObject> slotObject;
    eng::Ref<OMUIToken> tokenOn;
    eng::Vector3 startPos;
    bool needConfirmation = false;

    void Receive(OMUIToken* token) override;
    void DoReset() override;
    void DoSelect() override {}
    void Confirm();
    bool Confirmed();

    std::string DebugState() const override;

protected:
    void Start() override;
};

}  // namespace tomo
