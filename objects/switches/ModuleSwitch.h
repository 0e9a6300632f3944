#pragma once
// Turns modules (scene objects) on and off, one by index or all together.
#include "engine/core/objects/Component.h"
#include "objects/switches/GroupActivity.h"

namespace tomo {

class ModuleSwitch : public eng::Behaviour {
    TOMO_COMPONENT(ModuleSwitch)

    ObjectList Modules;
    bool turnOffAtStart = true;

    void turnAllOff() { SetListActive(Modules, false); }
    void turnAllOn() { SetListActive(Modules, true); }
    void ToggleAll() { ToggleList(Modules); }
    // An item outside the list does nothing.
    void turnOff(int item);
    void turnOn(int item);
    void Toggle(int item);
    // Every module off, then that one on.
    void ToggleOn(int item);

protected:
    void Start() override;

private:
    eng::SceneObject* Module(int item) const;
};

}  // namespace tomo
