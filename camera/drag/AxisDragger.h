#pragma once
// The common part of the draggers that slide their object along one axis between two limits:
// the range, the drag plane that contains the axis and faces the camera, the grab offset taken
// at the press and the step of each drag message. Subclasses choose the plane and the screen
// point whose ray meets it.
//
// A step is skipped, leaving the object where it is, when there is no line (a zero axis), no
// plane (the camera on the axis line) or the pointer's ray misses the plane; the grab offset is
// then taken at the first step whose ray meets the plane.
//
// Where the object was slid is part of the scene's saved state (a class file, a scene loaded
// again), named by the object's path; leaving the scene does not record it.
#include <optional>
#include <string>

#include "annotation/QorSerial.h"
#include "camera/input/DragByCollider.h"
#include "engine/core/objects/Component.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

// The saved place: the object's world position.
struct AxisDraggerSS {
    TOMO_RECORD(AxisDraggerSS)
    eng::Vector3 position;
};

class AxisDragger : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(AxisDragger)

    eng::Vector3 targetAxis{0, 0, 1};
    bool localPosition = true;  // the axis is in the object's space (its rotation and scale apply)
    float min = 0;              // in axis lengths from the start position; equal: no limits
    float max = 0;
    eng::Ref<eng::Camera> cam;

    // Computed.
    eng::Vector3 minPos, maxPos;  // the start position while unlimited
    float limitMag = 0;
    eng::Plane plane;
    eng::Vector3 pivot;
    eng::Vector3 lastCamPos;

    void WasClicked(eng::Vector2 pos);
    void WasDraggedAbs(DragByCollider::PosDelta posDelta);

    bool initialized() const { return initialized_; }
    bool limited() const { return limited_; }
    bool hasPlane() const { return hasPlane_; }
    // The world axis the object slides on (zero when there is none).
    eng::Vector3 axis() const { return axis_; }
    std::string DebugState() const override;

    std::string Serialize() override;
    // Puts the object at the saved place, held inside the range.
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return false; }

protected:
    void Start() override;
    void Update() override;

    // Set-up: the range, then the drag plane (once).
    void Init();
    // The plane's normal for a camera at c, or zero when there is no plane.
    virtual eng::Vector3 PlaneNormal(eng::Vector3 c) const = 0;
    // The point of the plane the plane passes through, for a camera at c.
    virtual eng::Vector3 PlanePoint(eng::Vector3 c) const = 0;
    // The screen point whose ray is cast, given the one the message carries.
    virtual eng::Vector2 PointerScreen(eng::Vector2 carried) const = 0;
    // Called at each press and drag step, before it is handled.
    virtual void OnPointer() {}

private:
    void SetPlane();
    void FollowCamera();
    std::optional<eng::Vector3> ClickOnPlane(eng::Vector2 screen) const;
    void ClampPosition();

    eng::Vector3 axis_;
    bool initialized_ = false;
    bool limited_ = false;
    bool hasPlane_ = false;
    bool hasPivot_ = false;
};

}  // namespace tomo
