#pragma once
// The vertical holder of one object's menu on the overlay canvas: the object's name, an icon
// toggle that opens the list of submenus, and the submenus one below the other. The holder fades
// in and out; the list of submenus grows and shrinks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/routines/Routine.h"
#include "objects/menus/MOMenuHandler.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
class Toggle;
}  // namespace eng

namespace tomo {

class MOVerticalMenuHandler : public MOMenuHandler {
    TOMO_COMPONENT(MOVerticalMenuHandler)

    // The object's display name for the holder's "ObjectName" text. MODisplayName sets it (the
    // holder has no other way to reach that behaviour's name); the text is refreshed from it when
    // it is set through SetDisplayNameSource and each time the holder is shown.
    std::function<std::string()> displayNameSource;
    void SetDisplayNameSource(std::function<std::string()> source);

    void Initialize() override;
    void AddMenu(MOMenu* menu) override;
    void MenuBeingOpened(MOMenu* menu) override;
    void ToggleMenusShowing() override;
    void ToggleMenusShowing(bool show) override;
    void CloseMenus() override;
    // Opens (true) or closes the list of submenus.
    void ShowSubmenus(bool show);

    bool isShowingMenus() const { return showingMenus; }
    bool isShowingSubMenus() const { return showingSubMenus; }
    eng::SceneObject* holder() const;
    const std::vector<eng::Ref<MOMenu>>& menus() const { return myMenus; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::Routine Fade();
    eng::Routine SubmenuTween();
    void FinishFade();
    void FinishSubmenuTween();
    void SetSubmenuScale(float s);
    void ShowDisplayName();
    eng::Toggle* rootToggle() const;

    std::vector<eng::Ref<MOMenu>> myMenus;
    std::vector<eng::Ref<eng::RectTransform>> myMenusTransforms;
    eng::Ref<eng::RectTransform> menusParent;
    eng::Ref<eng::SceneObject> menuHolder;
    float tween = -1;
    float submenuTween = -1;
    float tweenTime = 0.3f;
    eng::Ref<eng::CanvasGroup> myCanvasGroup;
    bool showingMenus = false;
    bool showingSubMenus = false;
    eng::Ref<eng::Text> objNameText;
    eng::Ref<eng::SceneObject> menuIcon;
};

}  // namespace tomo
