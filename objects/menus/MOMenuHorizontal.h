#pragma once
// A submenu whose buttons grow out of its icon when opened and shrink back when closed.
#include <vector>

#include "engine/core/routines/Routine.h"
#include "engine/math/Vector3.h"
#include "objects/menus/MOMenu.h"

namespace eng {
class RectTransform;
class Toggle;
}  // namespace eng

namespace tomo {

class MOMenuHorizontal : public MOMenu {
    TOMO_COMPONENT(MOMenuHorizontal)

    bool IsShowing() override { return showingBtns; }
    // Keeps the manager and collects the buttons, collapsed.
    void SetManager(MOMenuManager* manager) override;
    void ToggleButtonsShowing(bool showing) override;

    // Takes the root toggle and the "ButtonsHolder" with its buttons, which start collapsed.
    void Initialize();

    bool tweenRunning() const { return tween > 0; }

protected:
    void OnDisable() override;

private:
    eng::Routine Tween();
    void FinishTween();

    eng::Ref<MOMenuManager> myManager;
    eng::Ref<eng::RectTransform> buttonsHolder;
    float tween = -1;
    float tweenTime = 0.25f;
    eng::Vector3 originScale{0, 0, 0};
    eng::Vector3 destinationScale{1, 1, 1};
    std::vector<eng::Ref<eng::RectTransform>> myBtns;
    eng::Ref<eng::Toggle> myToggle;
    bool showingBtns = false;
    bool settingToggle = false;  // the toggle's own binding calls back while it is set
};

}  // namespace tomo
