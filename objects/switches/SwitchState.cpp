/*
 * Both components only pass their lists to SetListActive: one at Start if startOff is set, the
 * other at Awake.
 */
#include "objects/switches/SwitchState.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SwitchState, eng::Behaviour, fields(startOff, objs), methods(TurnOn, TurnOff, Toggle))
TOMO_REGISTER(ActivateOrDeactivateOnAwake, eng::Behaviour, fields(toActivate, toDeactivate))

void SwitchState::Start() {
    if (startOff) TurnOff();
}

void ActivateOrDeactivateOnAwake::Awake() {
    SetListActive(toActivate, true);
    // This call comes second, so an object in both lists is told to go inactive last.
    SetListActive(toDeactivate, false);
}

}  // namespace tomo
