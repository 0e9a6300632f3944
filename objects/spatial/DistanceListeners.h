#pragma once
// Reactions to "DistanceChanged": a scale that fits the distance, an alpha and mover speeds set
// from it.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "objects/spatial/DistanceMonitor.h"

namespace tomo {

// Sits in the middle of the two points (with `setPosition`) and scales its start size by the
// distance, leaving locked axes as they are.
class FitScale : public eng::Behaviour {
    TOMO_COMPONENT(FitScale)

    float sizeProp = 1;
    bool setPosition = true;
    bool lockScaleX = false, lockScaleY = false, lockScaleZ = false;

    void DistanceChanged(const DistanceMonitor::DoublePosition& report);

protected:
    void Start() override;

private:
    eng::Vector3 startSize;
};

// Alpha of its renderer's material = factor × alphaProp + alphaOffset.
class SmashAlpha : public eng::Behaviour {
    TOMO_COMPONENT(SmashAlpha)

    float alphaProp = 1;
    float alphaOffset = 0;
    bool invert = false;

    void DistanceChanged(const DistanceMonitor::DoublePosition& report);
};

// Speed of each mover = speedOffset + factor × speedProp. The entries are components of the
// registered type "Mover" (others are skipped), whose "speed" field is set.
class SmashSpeed : public eng::Behaviour {
    TOMO_COMPONENT(SmashSpeed)

    float speedProp = 1;
    float speedOffset = 0;
    bool invert = false;
    std::vector<eng::Ref<eng::Behaviour>> movers;

    void DistanceChanged(const DistanceMonitor::DoublePosition& report);

private:
    float lastDist = 0;
};

}  // namespace tomo
