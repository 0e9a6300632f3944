#include "lessons/setups/view/SSHideText.h"

#include "engine/core/types/TypeBuilder.h"
#include "panels/content/menu/ContentMenu.h"

namespace tomo {

TOMO_REGISTER(SSHideText, StepSetupObj, methods(EnterStep, ExitStep, ToShow, ToHide))

void SSHideText::ToHide() {
    wasOn = ContentMenu::IsShowing();
    ContentMenu::Hide();
}

void SSHideText::ToShow() {
    if (!wasOn) return;
    wasOn = false;  // shown once: leaving again must not reopen a panel closed since
    ContentMenu::Show();
}

}  // namespace tomo
