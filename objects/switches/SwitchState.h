#pragma once
// Turns a group of objects on, off or over, and optionally off at start.
#include "engine/core/objects/Component.h"
#include "objects/switches/GroupActivity.h"

namespace tomo {

class SwitchState : public eng::Behaviour {
    TOMO_COMPONENT(SwitchState)

    bool startOff = false;
    ObjectList objs;

    void TurnOn() { SetListActive(objs, true); }
    void TurnOff() { SetListActive(objs, false); }
    void Toggle() { ToggleList(objs); }

protected:
    void Start() override;
};

// On creation, shows one list of objects and then hides another.
class ActivateOrDeactivateOnAwake : public eng::Behaviour {
    TOMO_COMPONENT(ActivateOrDeactivateOnAwake)

    ObjectList toActivate;
    ObjectList toDeactivate;

protected:
    void Awake() override;
};

}  // namespace tomo
