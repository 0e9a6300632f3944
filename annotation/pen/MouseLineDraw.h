#pragma once
// The pen of one annotation anchor: turns screen drags into freehand strokes lying in front of
// the camera at the anchor's drawing distance, and eraser drags into cuts of the strokes.
// Each stroke is placed a little nearer to the camera than the previous one (up to 100), so that
// later strokes are drawn over earlier ones where they cross.
#include <limits>
#include <memory>
#include <vector>

#include "annotation/pen/AnnotationLineRendererMk2.h"
#include "camera/input/ScreenInput.h"
#include "engine/math/Vector2.h"

namespace eng {
class Camera;
}

namespace tomo {

class MouseLineDraw {
public:
    struct MouseLineDrawSS {
        TOMO_RECORD(MouseLineDrawSS)
        int depth = 0;
        float width = 0;
        std::vector<AnnotationLineRendererMk2::PointSequenceSS> points;
    };

    static constexpr float standardCameraSize = 5;
    static constexpr int maxDepth = 100;

    explicit MouseLineDraw(AnnotationAnchor* anchor);
    ~MouseLineDraw();
    MouseLineDraw(const MouseLineDraw&) = delete;
    MouseLineDraw& operator=(const MouseLineDraw&) = delete;

    std::shared_ptr<eng::Material> targetMaterial;
    float width = 1;
    AnnotationLineRendererMk2 lines;
    float distance = 10;
    int depth = 0;
    float deltaDist = 0.00001f;
    eng::Vector3 lastErase{-1, -1, -1};
    eng::Ref<eng::Camera> targetCamera;
    ScreenInput::Handler drawInputA, drawInputB, eraseInputA, eraseInputB;
    float maxPPS = 30;
    float lastPointTime = -std::numeric_limits<float>::infinity();
    eng::Vector2 lastPoint;
    float deltaBreak = 10;

    // Drawing on drawButton and/or erasing on eraseButton (a negative button: none), anywhere
    // on screen. The handlers go with the anchor.
    void Register(int drawButton, int eraseButton);
    void Unregister();

    // The drag callbacks.
    void StartLine();
    void AddPoint();
    void Erase();
    void EndErase();

    // The width drawn: under an orthographic camera scaled by its size over 5 and the annotation
    // manager's orthographic factor.
    float CameraWidth() const;
    float cWidth() const { return CameraWidth(); }
    // The world point for a screen point, at the drawing distance less the stroke depth.
    eng::Vector3 CameraPoint(eng::Vector2 point) const;

    void Show() { lines.Show(); }
    void Hide() { lines.Hide(); }
    void EraseAll() { lines.EraseAll(); }
    void SetZoom(float value) { lines.SetZoom(value); }
    bool Empty() { return lines.Empty(); }

    MouseLineDrawSS SaveState() const;
    void Restore(const MouseLineDrawSS& saveState);

    void SetWidth(float w) { width = w; }
    void SetMaterial(std::shared_ptr<eng::Material> m) { targetMaterial = std::move(m); }
    void ResetDepth() { depth = 0; }

private:
    ScreenInput::Handler Own(ScreenInput::Handler h) const;
    eng::Ref<AnnotationAnchor> owner_;
};

}  // namespace tomo
