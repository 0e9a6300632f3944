#pragma once
// Layout switches for portrait screens: other anchors and offsets for a rectangle, and a canvas
// group shown in one orientation only.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/layout/Canvas.h"

namespace tomo {

class UIChangeRectTransformWhenVertical : public eng::Behaviour {
    TOMO_COMPONENT(UIChangeRectTransformWhenVertical)

    eng::Vector2 minAnchor{0, 0};
    eng::Vector2 maxAnchor{1, 1};
    eng::Vector2 minOffset{0, 0};
    eng::Vector2 maxOffset{0, 0};

protected:
    void Start() override;
};

class ShowCanvasOnlyInVertical : public eng::Behaviour {
    TOMO_COMPONENT(ShowCanvasOnlyInVertical)

    bool onlyInVertical = true;
    eng::Ref<eng::CanvasGroup> myCanvasGroup;

    // Whether the group shows on a screen of this size (a square screen shows neither).
    bool ShownOn(int width, int height) const;
    std::string DebugState() const override;

protected:
    void Start() override;
};

}  // namespace tomo
