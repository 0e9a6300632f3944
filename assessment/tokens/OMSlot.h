#pragma once
// A place a token can be put on. A token is on one slot at most.
#include "engine/core/Engine.h"

namespace tomo {

class OMUIGroup;
class OMUIToken;

class OMSlot : public eng::Behaviour {
    TOMO_COMPONENT(OMSlot)

    eng::Ref<OMUIGroup> group;

    virtual void Receive(OMUIToken* token) = 0;
    virtual void DoReset() = 0;
    virtual void DoSelect() = 0;

protected:
    void Awake() override;
};

}  // namespace tomo
