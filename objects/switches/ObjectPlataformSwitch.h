#pragma once
// Shows the object made for the device's kind of platform and hides the other one: forAndroid on
// phones and tablets, forPC on desktops.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class ObjectPlataformSwitch : public eng::Behaviour {
    TOMO_COMPONENT(ObjectPlataformSwitch)

    enum class Mode { PC = 0, Android = 1 };

    // Kept for scene files; the running device decides which object shows.
    Mode mode = Mode::Android;
    eng::Ref<eng::SceneObject> forPC;
    eng::Ref<eng::SceneObject> forAndroid;

protected:
    void Awake() override;
};

TOMO_ENUM(ObjectPlataformSwitch::Mode, PC, Android)

}  // namespace tomo
