#pragma once
// A lens: a second camera, over the main camera's picture, aimed at the scene point under a
// draggable mask object. The mask follows the pointer (the collider messages "WasClicked" and
// "WasDraggedAbs") within the camera's pixel rectangle; the lens and the object's children show
// only while the mask is enabled (developer key Z toggles it).
#include <string>
#include <vector>

#include "camera/input/DragByCollider.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class CameraMask : public eng::Behaviour {
    TOMO_COMPONENT(CameraMask)

    bool autoUpdate = true;
    eng::Ref<eng::Transform> mask;  // required
    bool startEnabled = false;
    float depth = 2;  // distance of the mask and the aim point in front of the cameras
    float size = 0.2f;
    float compensation = 1;
    std::string spriteNameUp, spriteNameDown;  // kept for scene files; read by nothing
    bool activateChilds = true;

    void Switch();
    void SetState(bool state);
    void Reset();
    void WasClicked(eng::Vector2 pos);
    void WasDraggedAbs(DragByCollider::PosDelta drag);
    // Moves the lens viewport's corner to `pos` (normalised), keeping its size.
    void PutAtRelative(eng::Vector2 pos);
    // Aims at the screen point `offset` pixels from the centre of the camera's pixel rectangle,
    // clamped into it.
    void SetTarget(eng::Vector2 offset);

    bool maskEnabled() const { return maskEnabled_; }
    eng::Vector2 targetPos() const { return targetPos_; }
    bool initialized() const { return initialized_; }

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    eng::Camera* own() const { return GetComponent<eng::Camera>(); }
    eng::Vector2 Centre() const;
    // Logs what is missing: its camera or the mask.
    bool HasItsParts() const;
    void Adjust();
    void CopyMainRect();

    bool maskEnabled_ = false;
    std::vector<eng::Ref<eng::Transform>> children_;
    eng::Vector2 delta_;
    eng::Vector2 targetPos_;
    eng::Vector3 lastCamPos_;
    bool initialized_ = false;
};

}  // namespace tomo
