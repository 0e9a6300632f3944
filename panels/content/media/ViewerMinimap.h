#pragma once
// The image viewer's zoom and minimap: the zoom slider scales the enlarged picture inside the
// scroll view, the minimap's rectangle marks the visible part of the picture, and dragging that
// rectangle (its `DragPanel` says "OnDragStart" and "OnDragEnd") moves the view, which follows it
// every frame. While the rectangle is dragged ("OnDragStart" to "OnDragEnd") the
// scroll view does not move it.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/widgets/motion/ExternalAnchors.h"

namespace tomo {

class ViewerMinimap : public eng::Behaviour {
    TOMO_COMPONENT(ViewerMinimap)

    // Below this, an axis's 1 - 2f counts as zero: the whole picture is in view on that axis.
    static constexpr float fullCoverage = 1e-4f;

    eng::Ref<eng::Image> macroImage, microImage;
    eng::Ref<eng::RectTransform> macroImageTransform, maskTransform;
    eng::Ref<eng::RectTransform> previewArea, totalPreviewArea;
    std::vector<eng::Ref<ExternalAnchors>> anchors;
    eng::Ref<eng::Mask> mask;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::ScrollRect> macroScrollRect;
    float modifierValue = 0.2f;
    bool hasAwaken = false;
    bool lockByMiniMap = false;

    // Shows a sprite (resource path) unzoomed and centred.
    void SetSprite(const std::string& sprite);
    void ModifyBySlider();
    void ModifyByDrag();
    void ModifyByMinimap();
    void OnDragStart() { lockByMiniMap = true; }
    void OnDragEnd() { lockByMiniMap = false; }
    // Each coordinate clamped to 0..1.
    static eng::Vector2 CheckLimits(eng::Vector2 point);
    // The zoom the slider gives.
    float Zoom() const;

protected:
    void LateUpdate() override;

private:
    // Makes the look-ups once; false (logged, component disabled) when a reference is missing.
    bool Awaken();
    void RecalculateAnchors();
};

}  // namespace tomo
