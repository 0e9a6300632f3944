#pragma once
// The top bar of the lesson interface: next and previous step buttons, the logo or menu button,
// the full-screen button, the holder of the breadcrumbs bar, the bottom anchor the side panels
// align to, and the rows other modules put their buttons in. Made on first use from the style
// template "TopMenu" on the overlay canvas; shown and hidden through the animator bool "Showing"
// on the template's root.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {
struct Template;  // engine/core/scenes/SceneLoader.h
}

namespace tomo {

class TopMenu : public eng::Behaviour {
    TOMO_COMPONENT(TopMenu)

    static constexpr const char* objectName = "TopMenu";
    static constexpr const char* showingParameter = "Showing";

    eng::Ref<eng::RectTransform> myCanvas;
    std::shared_ptr<const eng::Template> topMenuPrefab;
    eng::Ref<eng::SceneObject> topMenuGO;
    eng::Ref<eng::RectTransform> myTransform;
    eng::Ref<eng::Animator> myAnimator;
    eng::Ref<eng::RectTransform> breadcrumbsHolder;
    eng::Ref<eng::RectTransform> bottomAnchor;
    eng::Ref<eng::RectTransform> btnsHolder;
    eng::Ref<eng::RectTransform> rightSideExtraHolder;
    eng::Ref<eng::RectTransform> extraButtonsHolder;
    // The shown state when the template has no animator.
    bool showing = true;

    // The scene's bar, made (under "Managers") on first use.
    static TopMenu& instance();
    // The bar when the scene has one already; null otherwise (makes nothing).
    static TopMenu* Existing();

    // The named rectangles of the bar (null when the template lacks them).
    static eng::RectTransform* GetBreadcrumbsHolder();
    static eng::RectTransform* GetBottomAnchor();
    static eng::RectTransform* GetSpecialButtonsHolder();
    static eng::RectTransform* GetExtraButtonsHolder();
    static eng::RectTransform* GetRightSideExtraHolder();

    static void Show();
    static void Hide();
    static bool IsShowing();
    // The bar's lower edge and its height as shares of the screen height (0 on an empty screen).
    static float GetTopMenuBaseInPercentage();
    static float GetTopMenuHeightInPercentage();

    void NextButtonClicked();
    void PrevButtonClicked();
    void HomeButtonClicked();

    std::string DebugState() const override;

private:
    void Initialize();
    void FindParts();
    void BindClick(eng::SceneObject* button, void (TopMenu::*action)());
    void SetShowing(bool show);
};

}  // namespace tomo
