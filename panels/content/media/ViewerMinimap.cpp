/*
 * Keeps a zoomable picture and a small map of it in agreement. ModifyByDrag() goes from view to
 * map: it applies the slider's zoom and sets the marker rectangle's anchors from the scroll
 * position. ModifyByMinimap() goes the other way, from the marker to the scroll position. The flag
 * lockByMiniMap picks the direction, so the two do not drive each other. Each path calls Awaken()
 * first, which checks the references.
 */
#include "panels/content/media/ViewerMinimap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ViewerMinimap, eng::Behaviour,
              fields(macroImage, microImage, previewArea, totalPreviewArea, anchors, mask, slider, macroScrollRect, modifierValue,
                     hasAwaken, lockByMiniMap),
              methods(ModifyBySlider, ModifyByDrag, ModifyByMinimap, OnDragStart, OnDragEnd))

namespace {
const eng::Vector2 kCentre{0.5f, 0.5f};

// The scroll position that puts the rectangle (half fraction f, offset d from the minimap's
// centre in minimap sizes) over the picture; a picture wholly in view stays centred.
float ScrollFor(float offset, float f) {
    // This is the part of the picture the view can travel over. With f = 0.25 it is 0.5, so an
    // offset of 0 gives 0.5, 0.125 gives 0.75 and 0.25 gives 1. At or below fullCoverage the
    // division is skipped.
    const float free = 1 - 2 * f;
    return free <= ViewerMinimap::fullCoverage ? 0.5f : (0.5f + offset - f) / free;
}
}  // namespace

bool ViewerMinimap::Awaken() {
    // Only success is recorded, so after a failure the next call checks the references again.
    if (hasAwaken) return true;
    if (!macroImage || !microImage || !previewArea || !totalPreviewArea || !mask || !slider || !macroScrollRect) {
        eng::Log::Error("Improper setup of ViewerMinimap on " + gameObject()->name + ": a reference is missing");
        SetEnabled(false);
        return false;
    }
    maskTransform = mask->rectTransform();
    macroImageTransform = static_cast<eng::RectTransform*>(macroImage->transform());
    hasAwaken = true;
    return true;
}

void ViewerMinimap::RecalculateAnchors() {
    for (auto& a : anchors)
        if (a) a->CalculatePosition();
}

void ViewerMinimap::SetSprite(const std::string& sprite) {
    if (!Awaken()) return;
    RecalculateAnchors();
    macroImage->sprite = sprite;
    microImage->sprite = sprite;
    macroImageTransform->SetLocalScale(eng::Vector3::one);
    // Set without notifying, so that the slider's listeners do not run in the middle of the reset.
    // ModifyByDrag() below brings zoom and marker up to date.
    slider->SetValueWithoutNotify(0);
    macroScrollRect->StopMovement();
    macroScrollRect->SetNormalizedPosition(kCentre);
    // Has to be cleared before ModifyByDrag(), which returns at once while the lock is set.
    lockByMiniMap = false;
    ModifyByDrag();
}

float ViewerMinimap::Zoom() const { return 1 + (slider ? slider->value() : 0) * modifierValue; }

void ViewerMinimap::ModifyBySlider() {
    if (!Awaken()) return;
    ModifyByDrag();
    macroScrollRect->StopMovement();
    macroScrollRect->SetNormalizedPosition(kCentre);
}

void ViewerMinimap::ModifyByDrag() {
    if (lockByMiniMap || !Awaken()) return;
    const float z = Zoom();
    macroImageTransform->SetLocalScale({z, z, 1});
    const eng::Vector2 picture = macroImageTransform->rect().size();
    if (picture.x <= 0 || picture.y <= 0) return;  // nothing to mark
    const eng::Vector2 view = maskTransform->rect().size();
    // Half the view as a fraction of the zoomed picture. A view 400 wide on a picture 800 wide
    // gives 0.25 at zoom 1; scrolled fully to 1, the centre is 0.75 and the marker spans 0.5 to 1.
    const float hx = view.x / 2 / (z * picture.x), hy = view.y / 2 / (z * picture.y);
    const eng::Vector2 scroll = macroScrollRect->normalizedPosition();
    const float cx = hx + (1 - 2 * hx) * scroll.x, cy = hy + (1 - 2 * hy) * scroll.y;
    previewArea->SetAnchorMin({cx - hx, cy - hy});
    previewArea->SetAnchorMax({cx + hx, cy + hy});
    // Zero offsets make the marker fill exactly the span between its anchors.
    previewArea->SetOffsetMin(eng::Vector2::zero);
    previewArea->SetOffsetMax(eng::Vector2::zero);
}

void ViewerMinimap::ModifyByMinimap() {
    if (!Awaken()) return;
    const eng::Vector2 area = totalPreviewArea->rect().size();
    if (area.x <= 0 || area.y <= 0) return;
    const eng::Vector2 box = previewArea->rect().size();
    const eng::Vector3 p = previewArea->localPosition();
    const float fx = box.x / (2 * area.x), fy = box.y / (2 * area.y);
    macroScrollRect->StopMovement();
    // A marker dragged past the map's edge yields a position outside 0 to 1, which CheckLimits()
    // pulls back to the nearest end.
    macroScrollRect->SetNormalizedPosition(CheckLimits({ScrollFor(p.x / area.x, fx), ScrollFor(p.y / area.y, fy)}));
}

eng::Vector2 ViewerMinimap::CheckLimits(eng::Vector2 point) {
    return {std::clamp(point.x, 0.0f, 1.0f), std::clamp(point.y, 0.0f, 1.0f)};
}

// While the rectangle is dragged the view follows it, once a frame.
void ViewerMinimap::LateUpdate() {
    if (lockByMiniMap) ModifyByMinimap();
    RecalculateAnchors();
}

}  // namespace tomo
