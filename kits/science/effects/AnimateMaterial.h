#pragma once
// Ping-pongs the alpha of a colour property of its mesh renderer's own material between two
// limits on the 0 to 255 scale: a full sweep from one limit to the other takes
// 1 / `transitionTimeMultiplier` seconds, rising first.
#include <memory>
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

class AnimateMaterial : public eng::Behaviour {
    TOMO_COMPONENT(AnimateMaterial)

    float lowerLimit = 0;
    float upperLimit = 255;
    float transitionTimeMultiplier = 1;
    std::string targetProperty = "_Color";

    bool falling() const { return fade_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<eng::Material> mat_;
    float lower_ = 0, upper_ = 1;  // the limits on the 0 to 1 scale
    float timeFactor_ = 1;
    bool fade_ = false;
};

}  // namespace tomo
