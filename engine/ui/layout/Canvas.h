#pragma once
// Canvas: the root of an interface tree. Screen-space canvases fill the screen: their world
// space is screen pixels (origin bottom-left, y up), scaled by the scaler. A "screen space -
// camera" canvas is laid out the same way; the renderer places that plane in front of its camera.
// World-space canvases keep their own rectangle and transform; pointer rays reach them through
// the canvas's camera (or the main camera); SetScreenPointToRay replaces that conversion.
#include <functional>
#include <optional>

#include "engine/core/objects/Component.h"
#include "engine/math/Ray.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
TOMO_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public Behaviour {
    TOMO_COMPONENT(Canvas)
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // for nested canvases: sort on their own
    float planeDistance = 100;
    Ref<Camera> worldCamera;       // the camera of a camera or world canvas (main camera when empty)
    bool pixelPerfect = false;

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const { return static_cast<RectTransform*>(transform()); }
    // The sorting order that counts for this canvas (its own, or its root's when not overriding).
    int effectiveSortingOrder();
    // Enable order; ties in sorting order keep it.
    int enableSerial() const { return serial_; }

    // Fits a root screen-space canvas to the screen and scale (done by every layout pass).
    void FitToScreen();
    // The scale the current screen gives this canvas: its scaler's for the screen as it is now
    // (the layout pass applies it later in the frame), else the one set.
    float ScreenScaleFactor() const;
    // The screen's size in the units of the root canvas an object is drawn on (pixels when it is
    // on none): sizes that follow the screen are set on interface objects in those units.
    static Vector2 ScreenSizeInUnits(const SceneObject* o);
    // The same from the root canvas already found (null: no canvas); RootCanvasOf finds it.
    static Vector2 ScreenSizeInUnitsOf(Canvas* root);
    static Canvas* RootCanvasOf(const SceneObject* o);
    // Lays out every canvas now.
    static void ForceUpdateCanvases();

    // World-space canvases need a ray through a screen point: by default the canvas camera's.
    using ScreenPointToRay = std::function<std::optional<Ray>(const Canvas& canvas, Vector2 screen)>;
    static void SetScreenPointToRay(ScreenPointToRay fn);
    static const ScreenPointToRay& screenPointToRay();

    std::string DebugState() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
    int serial_ = 0;
};

// Scales a root screen-space canvas.
class CanvasScaler : public Behaviour {
    TOMO_COMPONENT(CanvasScaler)
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 = match width, 1 = match height
    float referencePixelsPerUnit = 100;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;

    // The scale for a screen of that size and density.
    float ComputeScale(Vector2 screen, float dpi) const;
};
TOMO_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
TOMO_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

// Alpha, interactivity and ray blocking for a subtree. Nested groups multiply alpha and combine
// flags, up to a group that ignores its parents.
class CanvasGroup : public Behaviour {
    TOMO_COMPONENT(CanvasGroup)
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const SceneObject* o);
    static bool AllowsInteraction(const SceneObject* o);
    static bool AllowsRaycasts(const SceneObject* o);
};

// Screen points and rectangles. Screen-space canvases take the screen point as a ray straight into
// the canvas; world canvases ask Canvas::screenPointToRay.
class RectTransformUtility {
public:
    // The point on the rectangle's plane under a screen point, in its local space.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen);
    // A screen ray for the canvas an object is on (nullopt for a world canvas without a camera).
    static std::optional<Ray> ScreenRay(const Canvas* canvas, Vector2 screen);
    // The screen point of a world point of a canvas: the same point on a screen-space canvas; on a
    // world canvas, where its camera (the main camera when it has none) shows the point.
    static Vector2 WorldToScreenPoint(const Canvas* canvas, Vector3 world);
};

}  // namespace eng
