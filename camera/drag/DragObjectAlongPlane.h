#pragma once
// Moves its object on a plane under the pointer, keeping the grab offset of the press, optionally
// inside a box (a step that leaves it ends on the box, or is refused), and can announce each step
// with a message. The plane is rebuilt at presses through CheckPlane(), which subclasses may
// replace. Initialize() makes the object's DragByCollider hold the camera still while pressed.
#include <functional>
#include <string>
#include <vector>

#include "camera/input/DragByCollider.h"
#include "engine/core/objects/Component.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace tomo {

class DragObjectAlongPlane : public eng::Behaviour {
    TOMO_COMPONENT(DragObjectAlongPlane)

    eng::Vector3 planeOrigin;
    eng::Vector3 planeNormal;  // zero: no plane, the object never moves
    bool useLocalSpace = false;
    eng::Ref<eng::Collider> limitBounds;
    bool truncate = true;
    bool resetPositionOnStart = false;
    bool sendMessage = false;
    std::string message = "WasDraggedAlongPlane";
    std::vector<eng::Ref<eng::SceneObject>> messageTargets;
    // Applied last to every step's position; set by code.
    std::function<eng::Vector3(eng::Vector3)> modifier;

    // Kept.
    eng::Plane plane;
    eng::Vector3 lastPlaneOrigin, lastPlaneNormal;
    eng::Vector3 lastPosition;
    eng::Quaternion lastRotation;
    eng::Vector3 dist;

    virtual void CheckPlane();
    void Initialize();
    void RecalculatePlane();

    void WasClicked(eng::Vector2 pos);
    void WasDraggedAbs(DragByCollider::PosDelta posDelta);

    bool hasPlane() const { return hasPlane_; }
    std::string DebugState() const override;

protected:
    void Start() override { Initialize(); }

private:
    void SetPlane(eng::Vector3 normal, eng::Vector3 origin);
    bool PointerOnPlane(eng::Vector2 screen, eng::Vector3& point) const;
    eng::Vector3 KeepInBox(eng::Vector3 target, eng::Vector3 before) const;
    void Announce();

    bool hasPlane_ = false;
    bool checked_ = false;  // the first check in local space always rebuilds
};

}  // namespace tomo
