/*
 * Asks once, in Awake, whether the platform is mobile and gives the two objects opposite activity;
 * an unset one is skipped.
 */
#include "objects/switches/ObjectPlataformSwitch.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"

namespace tomo {

TOMO_REGISTER(ObjectPlataformSwitch, eng::Behaviour, fields(mode, forPC, forAndroid))

void ObjectPlataformSwitch::Awake() {
    const bool mobile = eng::SystemInfo::isMobilePlatform();
    if (eng::SceneObject* o = forAndroid.get()) o->SetActive(mobile);
    if (eng::SceneObject* o = forPC.get()) o->SetActive(!mobile);
}

}  // namespace tomo
