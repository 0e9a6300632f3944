#pragma once
// Pointer input on one collider delivered as named messages (no receiver required) to the
// component's own object and its message targets: "WasClicked" (position) at a press on the
// collider, "WasDraggedAbs" (PosDelta) and "WasDragged" (movement) while dragged, "Holding"
// every frame of the press, and at the release "MouseUp" (position, when the release point hits
// the collider) then "DragEnd" (last position) or "SingleClick" (position).
//
// It reads the primary mouse button or the first touch itself, independently of the gesture
// layer: a press becomes a drag after `minToDrag` pixels from the press point, unscaled.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/types/Type.h"
#include "engine/core/types/Value.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class DragByCollider : public eng::Behaviour {
    TOMO_COMPONENT(DragByCollider)

    // The argument of "WasDraggedAbs".
    struct PosDelta {
        TOMO_RECORD(PosDelta)
        eng::Vector2 pos;
        eng::Vector2 delta;
    };

    eng::Ref<eng::Camera> targetCamera;
    eng::Ref<eng::Collider> collider;
    std::vector<eng::Ref<eng::SceneObject>> messageTargets;
    bool propagateMessageUpwards = false;
    int targetLayer = 0;  // empty: the camera's culling mask
    float minToDrag = 15;
    bool globalRayCasting = true;
    bool ignoreWhileOnAnnotation = true;
    bool ignoreWhileUnderGUI = false;
    // Holds the camera still while a press on the collider lasts (see IsLockingCamera).
    bool lockCamera = false;

    static constexpr float epsilon = 0.1f;
    static constexpr int nullLayer = 0;

    // Whether a ray through the screen position passes the hit test (z is ignored).
    bool IsHit(eng::Vector3 position);
    void SendMyMessage(eng::Name message);
    void SendMyMessage(eng::Name message, const eng::Value& parameter);

    // True while some enabled component with `lockCamera` has a press on its collider; the
    // camera controllers read it as one of their locks.
    static bool IsLockingCamera();

    bool clicking() const { return clicking_; }
    bool beingDragged() const { return beingDragged_; }
    // Game time and distance of the last hit accepted by any component (-1 before the first).
    static float timeLastHit();
    static float distLastHit();
    std::string DebugState() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Skipped() const;
    eng::Vector2 PointerPosition();
    void Press(eng::Vector2 pos);
    void Track(eng::Vector2 pos);
    void Release(eng::Vector2 pos);
    void Deliver(eng::SceneObject* target, eng::Name message, const eng::Value& parameter);
    int Mask() const;

    bool clicking_ = false;
    bool beingDragged_ = false;
    bool wasDown_ = false;
    eng::Vector2 firstPos_, lastPos_;
    bool touchPress_ = false;
    eng::Vector2 lastTouch_;
};

// Relays the pointer messages it receives, as chosen by its flags, as `updateMessage` without
// argument to every object of `objetos`.
class DragByColliderForceUpdate : public eng::Behaviour {
    TOMO_COMPONENT(DragByColliderForceUpdate)

    std::string updateMessage = "ForceUpdate";
    std::vector<eng::Ref<eng::SceneObject>> objetos;
    bool wasClicked = true;
    bool wasDragged = true;
    bool holding = false;
    bool mouseUp = false;
    bool singleClick = true;
    bool dragEnd = true;
    bool alongPlane = false;

    void WasClicked() { Relay(wasClicked); }
    void WasDragged() { Relay(wasDragged); }
    void Holding() { Relay(holding); }
    void MouseUp() { Relay(mouseUp); }
    void SingleClick() { Relay(singleClick); }
    void DragEnd() { Relay(dragEnd); }
    void WasDraggedAlongPlane() { Relay(alongPlane); }
    void ForceTheUpdate();

private:
    void Relay(bool flag) {
        if (flag) ForceTheUpdate();
    }
};

// Shows `toActivate` and hides `toDeactivate` while dragged; the reverse at the drag's end.
class ActivateWhileDragging : public eng::Behaviour {
    TOMO_COMPONENT(ActivateWhileDragging)

    std::vector<eng::Ref<eng::SceneObject>> toActivate;
    std::vector<eng::Ref<eng::SceneObject>> toDeactivate;

    void WasDragged() { SetActive(true); }
    void DragEnd() { SetActive(false); }
    void SetActive(bool dragging);
};

// Hides its objects when its object is clicked; shows them again whenever it is enabled.
class DeactivateWhenClicked : public eng::Behaviour {
    TOMO_COMPONENT(DeactivateWhenClicked)

    std::vector<eng::Ref<eng::SceneObject>> objectList;
    bool enableOnEnable = true;

    void WasClicked();

protected:
    void OnEnable() override;

private:
    void SetAll(bool active);
};

}  // namespace tomo
