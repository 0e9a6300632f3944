#pragma once
// Drives every light marker of the scene together with the ambient light.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "kits/science/lab/LightMarker.h"

namespace tomo {

class LightSwitch : public eng::Behaviour {
    TOMO_COMPONENT(LightSwitch)

    std::vector<eng::Ref<LightMarker>> lights;
    bool setAmbientLight = true;
    static constexpr float luminousValue = 0.23f;  // ambient grey level when fully on

    void TurnOn();
    void TurnOff();
    void SetAllTo(float value);

protected:
    void Awake() override;

private:
    void SetMarkers(float value);
};

}  // namespace tomo
