#pragma once
// Keeps a rectangle placed and sized between anchor objects: centred between its left and right
// anchors and as wide as their distance, and likewise between its top and bottom anchors. Used
// by the side panel (between the top bar and its bottom anchor), the tutorial panels and the
// image viewer.
#include "engine/core/Engine.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class ExternalAnchors : public eng::Behaviour {
    TOMO_COMPONENT(ExternalAnchors)

    // Also take the depth from the rectangle's centre.
    bool isZ = false;
    // The placed rectangle; this object's when empty.
    eng::Ref<eng::RectTransform> targetTransform;
    eng::Ref<eng::Transform> leftAnchor, rightAnchor, topAnchor, bottomAnchor;
    // Re-fit after every frame's updates.
    bool autoUpdate = true;

    eng::Ref<eng::RectTransform> parentReference;
    bool initialized = false;

    // Fits the target between its anchors once.
    void CalculatePosition();

protected:
    void LateUpdate() override;

private:
    bool Initialize();
};

}  // namespace tomo
