#pragma once
// The registration form (style template "UserForm"): name, e-mail, phone, birth date, country, a
// state list and occupation toggles; it starts filled from the user-information file and its
// Microsoft button opens the Microsoft sign-in.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class DropDownItem;

class UserInfoForm : public eng::Behaviour {
    TOMO_COMPONENT(UserInfoForm)

    eng::Ref<DropDownItem> selected;
    eng::Ref<eng::SceneObject> dropDown;
    eng::Ref<eng::Text> nameInput, emailInput, foneInput, paisInput, nascimentoInput;
    eng::Ref<eng::Text> estadoInput;
    eng::Ref<eng::ToggleGroup> ocupacaoToggle;
    eng::Ref<eng::Button> microsoftSSO;
    bool shouldLock = false;

    void UserClickedToSubmit();
    void UserClickedToExit();
    void ToggleDropDownSelector();
    void ShutOffDropDown();
    void DropDownItemClicked(DropDownItem* clicked);

    // The input field that a text widget belongs to (its parent's), or null.
    static eng::InputField* FieldOf(eng::Text* widget);
    // What the form holds now: the five texts, the state ("" when none) and the occupation.
    std::string NameValue() const;
    std::string StateValue() const;
    std::string OccupationValue() const;

    void Start() override;
    void Update() override;

private:
    void FillFromFile();
    static std::string Read(const eng::Ref<eng::Text>& widget);
};

class DropDownItem : public eng::Behaviour {
    TOMO_COMPONENT(DropDownItem)

    eng::Ref<eng::Text> dropDownText;
    eng::Ref<UserInfoForm> myForm;
    eng::Ref<eng::Text> myText;
    eng::Color origColor{0.5f, 0.5f, 0.5f, 1};
    eng::Ref<eng::Image> myFeedback;

    void WasClicked();
    void SetActive(bool isActive);
    void Start() override;
};

}  // namespace tomo
