#pragma once
// Fades the intensity of a set of lights.
#include <vector>

#include "engine/scene3d/looks/Light.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct LightMark : TweenMark {
    TOMO_RECORD(LightMark)
    float startIntensity = 1;
    float endIntensity = 1;
};

class LightIntensityControl : public TweenOf<LightMark> {
    TOMO_COMPONENT(LightIntensityControl)

    std::vector<eng::Ref<eng::Light>> lights;

protected:
    void Calculate() override;
    // The lights rest on the last mark's start intensity.
    void Idle() override;

private:
    void SetIntensity(float intensity);
};

}  // namespace tomo
