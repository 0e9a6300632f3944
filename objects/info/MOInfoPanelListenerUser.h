#pragma once
// Sample listener of an information panel on the same object: its buttons and slider turn the
// object about its up axis, its checkbox (or the T key) shows or hides the object's "Hat" and
// the line "HatCheck" says so with the messages "HAT_ON" and "HAT_OFF" of the panel's
// translation file.
#include "engine/core/objects/Component.h"
#include "engine/math/Vector3.h"

namespace tomo {

class MOInfoPanel;

class MOInfoPanelListenerUser : public eng::Behaviour {
    TOMO_COMPONENT(MOInfoPanelListenerUser)

    // Receivers of the sample lines' messages.
    void SomeBtnMessage();
    void SomeSliderMessage(float value);
    void SomeCheckboxMessage(bool value);

    float angleTurns() const { return angle; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnButton(const std::string& btnID);
    void OnSlider(float value);
    void OnCheckbox(bool value);
    // Faces the start direction, then turns by `angle`.
    void Face();
    void ShowHatState();
    eng::SceneObject* Hat();

    eng::Vector3 origForward;
    float angle = 0.5f;  // turns
    eng::Ref<eng::SceneObject> chapeu;
    eng::Ref<MOInfoPanel> panel;
};

}  // namespace tomo
