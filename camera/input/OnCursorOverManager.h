#pragma once
// Hover managers, one per id: every frame each sends "OnCursorOver" (with its id as argument
// when the id is not empty) to every object under the mouse, nearest first, no receiver
// required. The registry of ids lasts as long as the engine.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class OnCursorOverManager : public eng::Behaviour {
    TOMO_COMPONENT(OnCursorOverManager)

    eng::Ref<eng::Camera> targetCamera;
    std::string id;
    int targetLayer = ~0;  // empty (0): the camera's culling mask
    static constexpr int nullLayer = 0;
    bool initialized = false;

    // The manager registered under the id, made on an object "OnMouseOverManager[_id]" when none
    // exists.
    static OnCursorOverManager& GetInstance(const std::string& id = "");
    // Registers under the id; a second manager for an id that is still served destroys itself.
    void Initialize(const std::string& newId);
    void TryHit();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override { TryHit(); }
};

}  // namespace tomo
