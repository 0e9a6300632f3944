#pragma once
// Pulses a value between a share (percent) of its full value and the full value, going up over
// totalTime seconds and back down over the next totalTime: a material's alpha or a local scale.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

// The pulse clock: started when enabled, at the top of the pulse with reverse.
struct PulseClock {
    float startTime = 0;

    void Start(bool reverse, float totalTime);
    // The share of the full value at this time: percent at the bottom, 1 at the top.
    float Share(float percent, float totalTime) const;
};

class PulsateAlpha : public eng::Behaviour {
    TOMO_COMPONENT(PulsateAlpha)

    float start = 0;
    float percent = 0.5f;
    bool reverse = false;
    float totalTime = 1;

protected:
    void Start() override;
    void OnEnable() override { clock.Start(reverse, totalTime); }
    void Update() override;

private:
    PulseClock clock;
    std::shared_ptr<eng::Material> targetMaterial;
};

class PulsateScale : public eng::Behaviour {
    TOMO_COMPONENT(PulsateScale)

    eng::Vector3 start{0, 0, 0};
    float percent = 0.5f;
    bool reverse = false;
    float totalTime = 1;

protected:
    void Start() override;
    void OnEnable() override { clock.Start(reverse, totalTime); }
    void Update() override;

private:
    PulseClock clock;
};

}  // namespace tomo
