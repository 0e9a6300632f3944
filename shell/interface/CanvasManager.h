#pragma once
// The scene's overlay, camera and world canvases and its interface event system, found by name
// or made from the style's templates, and the pointer-over-interface tests.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/layout/Canvas.h"

namespace eng {
struct Template;  // engine/core/scenes/SceneLoader.h
}

namespace tomo {

class CanvasManager : public eng::Behaviour {
    TOMO_COMPONENT(CanvasManager)

    // The scene's manager on an object "CanvasManager", made on first use.
    static CanvasManager& Instance();

    static eng::SceneObject* GetOverlayCanvasGO();
    static eng::Canvas* GetOverlayCanvas();
    static eng::SceneObject* GetCameraCanvasGO();
    static eng::Canvas* GetCameraCanvas();
    static eng::SceneObject* GetWorldCanvasGO();
    static eng::Canvas* GetWorldCanvas();

    // True when the pointer is over an element of the interface (false without an event system).
    static bool IsMouseOverGUI();
    // True when that canvas's graphic ray caster hits an element at the screen position.
    static bool IsPointerOverUIObject(eng::Canvas* canvas, eng::Vector2 screenPosition);
    static std::vector<eng::RaycastResult> GetListOfUIElementsUnderPointer();

private:
    enum Which { Overlay, Camera, World };
    struct Slot {
        eng::Ref<eng::SceneObject> object;
        eng::Ref<eng::Canvas> canvas;
    };
    void Initialize();
    void EnsureEventSystem();
    Slot& Get(Which which);

    // Looked up once, used when a canvas is first needed: held shared, so that a change of
    // resource sources in between leaves them valid.
    std::shared_ptr<const eng::Template> templates_[3];
    std::shared_ptr<const eng::Template> eventSystemTemplate_;
    eng::Ref<eng::SceneObject> eventSystem_;
    Slot slots_[3];
};

}  // namespace tomo
