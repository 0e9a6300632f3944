#pragma once
// Marks a scene light for the lab's light switch: SetIntensity(f) fades the light, by 0.05 of
// its start intensity per frame, to f times the intensity it had at start.
#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Light.h"

namespace tomo {

class LightMarker : public eng::Behaviour {
    TOMO_COMPONENT(LightMarker)

    static constexpr float constant = 0.05f;  // change of the factor per frame

    void SetIntensity(float value);
    void SetRange(float value);
    void SetColor(eng::Color value);

    float multiplier() const { return multiplier_; }
    float target() const { return newValue_; }
    float defaultValue() const { return defaultValue_; }
    bool fading() const { return fading_; }
    eng::Light* light() const { return thisLight_.get(); }
    std::string DebugState() const override;

protected:
    void Start() override { Initialize(); }

private:
    void Initialize();
    eng::Routine Fade();
    void FadeStep();

    eng::Ref<eng::Light> thisLight_;
    float defaultValue_ = 0;
    float multiplier_ = 1;
    float newValue_ = 0, oldValue_ = 0;
    bool initialized_ = false;
    bool fading_ = false;
};

}  // namespace tomo
