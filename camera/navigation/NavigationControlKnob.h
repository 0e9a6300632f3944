#pragma once
// The on-screen joystick's knob: held and pushed away from the centre of its base, it turns the
// camera (rotate mode) or pans the selected object's orbit centre (pan mode) every frame, by the
// knob's deflection. The modes follow the selected object's camera set-up; the joystick hides
// while the camera is locked or when the object allows neither mode.
#include "camera/core/MCam.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class NavigationControlKnob : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
    TOMO_COMPONENT(NavigationControlKnob)

    // The knob's travel radius as a share of the base's width.
    float limit = 0.45f;
    eng::Ref<eng::SceneObject> buttonsParent;
    eng::Ref<eng::Image> rotateBtnIcon;
    eng::Ref<eng::Image> dragBtnIcon;
    eng::Color activeIconColor = eng::Color::red;
    eng::Color inactiveIconColor = eng::Color::blue;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    float moveScale = 0.1f;
    float rotateScale = 1;
    bool allowRotate = true;
    bool allowDrag = true;
    bool locked = false;
    bool invertX = false;
    bool invertY = false;

    eng::Ref<eng::RectTransform> myTransform;
    eng::Ref<eng::RectTransform> holder;
    bool pressed = false;
    bool rotating = false;
    eng::Ref<MCam> mcam;
    // The deflection applied in the last frame, each axis -1..1; zero while released.
    eng::Vector2 deflection;

    void SetRotating();
    void SetDragging();
    void UpdateDragAndRotatePermission();
    // Whether the joystick is shown this frame.
    bool shown() const;
    // The knob's travel radius in screen pixels.
    float TravelRadius() const;

    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void FollowPermissions();
    void Show(bool show);
    void Deflect();
    void RotateCamera(float x, float y);
    void MoveCamera(float x, float y);
    bool shown_ = true;
};

}  // namespace tomo
