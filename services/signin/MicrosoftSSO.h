#pragma once
// The Microsoft sign-in panel (style template "MicrosoftSSO"): opens Microsoft's sign-in page in
// the browser with a return address on the maker's relay, polls the relay every 1.5 s for up to
// 960 s, then greets the user and fills the registration form's name and e-mail.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class UserInfoForm;

class MicrosoftSSO : public eng::Behaviour {
    TOMO_COMPONENT(MicrosoftSSO)

    static constexpr float pollSeconds = 1.5f;
    static constexpr float limitSeconds = 960;

    eng::Ref<eng::Button> loginBtn;
    eng::Ref<eng::Button> cancelBtn;  // stops a sign-in that is polling
    eng::Ref<eng::Button> closeBtn;   // removes the panel
    eng::Ref<eng::SceneObject> loadingPanel;
    eng::Ref<eng::SceneObject> successPanel;
    eng::Ref<eng::Text> greetingText;
    eng::Ref<UserInfoForm> userInfoForm;

    // The state of the running sign-in.
    std::string devID;
    float passed = 0;
    int polls = 0;
    bool running = false;
    // How the last sign-in ended: "signed in", "cancelled", "no answer", "unreadable answer",
    // "off" (a setting is missing); empty while none ended.
    std::string outcome;

    // The panel from the style under the overlay canvas, for a form (or none).
    static MicrosoftSSO* CreateLoginPanel(UserInfoForm* form);

    static std::string qorPingURL();
    // Microsoft's sign-in page for this app; its return address (escaped, so that it reads as one
    // value) ends in "devID=" and the caller appends the sign-in identifier.
    static std::string msLoginURL();

    void StartLogin();
    void CancelLogin();
    void Close();

    void Start() override;
    void OnDisable() override;

private:
    eng::Routine Login();
    void End(const char* how);
    eng::RoutineHandle routine_;
};

}  // namespace tomo
