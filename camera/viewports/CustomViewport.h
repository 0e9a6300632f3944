#pragma once
// A picture-in-picture viewport of fixed (pixels) or relative size, placed by its centre from a
// corner of the screen and kept whole on it; re-applied when the screen size changes. Drawn over
// the main camera, it gives way to the annotation notes shown: while a note reaches into it, its
// camera is off, so that a note the pupil placed stays readable.
#include "engine/math/Vector2.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class CustomViewport : public eng::Behaviour {
    TOMO_COMPONENT(CustomViewport)

    enum class relativeSize { fixedX = 0, fixedY = 1, fixedBoth = 2 };
    enum class posH { left = 0, right = 1 };
    enum class posV { top = 0, bottom = 1 };

    // Both components at most 1: a share of the screen; otherwise pixels. (0, 0): unchanged.
    eng::Vector2 viewPortSize;
    bool autoUpdate = true;
    // The viewport's centre: both components at most 1, a share of the screen; otherwise pixels;
    // measured from the edges the references name.
    eng::Vector2 viewportPosition;
    relativeSize axisSizeProp = relativeSize::fixedBoth;  // kept for scene files; read by nothing
    posH refH = posH::right;
    posV refV = posV::top;

    void ApplySize();
    void ApplyPosition();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    eng::Camera* camera() const { return GetComponent<eng::Camera>(); }
    bool CoversANote(const eng::Camera& cam) const;
    void GiveWayToNotes();
    void ComeBack();
    eng::Vector2 pixelWindowSize;
    eng::Vector2 lastSize;
    // True while this component switched its camera off for a note.
    bool hiddenForNote = false;
};

TOMO_ENUM(CustomViewport::relativeSize, fixedX, fixedY, fixedBoth)
TOMO_ENUM(CustomViewport::posH, left, right)
TOMO_ENUM(CustomViewport::posV, top, bottom)

}  // namespace tomo
