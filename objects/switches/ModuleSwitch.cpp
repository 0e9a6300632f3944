/*
 * Switches listed objects by index, with Module as the shared lookup that turns a bad index or an
 * empty entry into null.
 */
#include "objects/switches/ModuleSwitch.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ModuleSwitch, eng::Behaviour, fields(Modules, turnOffAtStart),
              methods(turnAllOff, turnAllOn, ToggleAll, turnOff, turnOn, Toggle, ToggleOn))

void ModuleSwitch::Start() {
    if (turnOffAtStart) turnAllOff();
}

eng::SceneObject* ModuleSwitch::Module(int item) const {
    // Tested while still signed, since a negative item cast to size_t would become a huge index.
    if (item < 0 || item >= static_cast<int>(Modules.size())) return nullptr;
    return Modules[static_cast<size_t>(item)].get();
}

void ModuleSwitch::turnOff(int item) {
    if (eng::SceneObject* o = Module(item)) o->SetActive(false);
}

void ModuleSwitch::turnOn(int item) {
    if (eng::SceneObject* o = Module(item)) o->SetActive(true);
}

void ModuleSwitch::Toggle(int item) {
    if (eng::SceneObject* o = Module(item)) o->SetActive(!o->activeSelf());
}

void ModuleSwitch::ToggleOn(int item) {
    // Checked before turnAllOff, so a bad index leaves the modules as they are.
    if (item < 0 || item >= static_cast<int>(Modules.size())) return;
    turnAllOff();
    turnOn(item);
}

}  // namespace tomo
