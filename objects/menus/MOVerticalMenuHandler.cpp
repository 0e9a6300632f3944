/*
 * Builds an object's menu from a style template and animates it on two levels: the whole holder
 * fades through its CanvasGroup, and the list of submenus scales between 0 and 1. Each level has a
 * flag for its target state, a countdown that is -1 when idle, and a named routine that reads the
 * flag on every step. Selecting the object drives the fade, the icon toggle drives the list, and
 * hiding the holder also closes the list. Initialize must run before AddMenu, because it empties
 * the lists that AddMenu fills.
 */
#include "objects/menus/MOVerticalMenuHandler.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "objects/info/MOInfoWindowManager.h"
#include "objects/menus/MOMenu.h"
#include "objects/menus/MOSceneMenus.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(MOVerticalMenuHandler, MOMenuHandler, methods(ShowSubmenus))

namespace {

const eng::Name kFade("fade");
const eng::Name kSubmenuTween("submenuTween");

// Sine ease in and out over p in [0, 1].
float Ease(float p) {
    // Turns p into an angle from -90 to 90 degrees and shifts its sine from -1..1 to 0..1. For p =
    // 0.25 the angle is -45 degrees, the sine about -0.707 and the result about 0.146.
    const float radians = (p * 180.0f - 90.0f) * std::numbers::pi_v<float> / 180.0f;
    return (std::sin(radians) + 1.0f) / 2.0f;
}

}  // namespace

eng::SceneObject* MOVerticalMenuHandler::holder() const { return menuHolder.get(); }

eng::Toggle* MOVerticalMenuHandler::rootToggle() const {
    eng::SceneObject* h = menuHolder.get();
    return h ? h->GetComponent<eng::Toggle>() : nullptr;
}

void MOVerticalMenuHandler::Initialize() {
    myMenus.clear();
    myMenusTransforms.clear();
    auto t = StyleManager::GetTemplate("VerticalMOMenuHolder");
    if (!t) {
        eng::Log::Warning("No style template VerticalMOMenuHolder; " + name() + " has no menu");
        return;
    }
    eng::SceneObject* h = eng::Instantiate(*t, CanvasManager::GetOverlayCanvasGO(), false);
    if (!h) return;
    menuHolder = h;
    h->name = name() + " Menus";
    // From here on a part that the template lacks leaves its reference empty; the methods test
    // each reference before use.
    eng::SceneObject* parent = h->FindDescendant("MenusHolder", true);
    menusParent = parent ? eng::RectTransform::Of(parent) : nullptr;
    eng::SceneObject* nameObject = h->FindDescendant("ObjectName", true);
    objNameText = nameObject ? nameObject->GetComponent<eng::Text>() : nullptr;
    menuIcon = h->FindDescendant("MenuIcon", true);
    if (eng::Toggle* toggle = rootToggle())
        toggle->onValueChanged.AddListener(this, [this](bool value) { ShowSubmenus(value); });
    ShowDisplayName();
    eng::CanvasGroup* group = h->GetComponent<eng::CanvasGroup>();
    if (!group) group = h->AddComponent<eng::CanvasGroup>();
    myCanvasGroup = group;
    h->SetActive(false);
}

// Works before or after Initialize: with no text to fill yet only the source is kept, and
// Initialize then shows the name from it.
void MOVerticalMenuHandler::SetDisplayNameSource(std::function<std::string()> source) {
    displayNameSource = std::move(source);
    ShowDisplayName();
}

void MOVerticalMenuHandler::ShowDisplayName() {
    if (!displayNameSource) return;
    if (eng::Text* text = objNameText.get()) text->text = displayNameSource();
}

void MOVerticalMenuHandler::AddMenu(MOMenu* menu) {
    if (!menu) return;
    myMenus.emplace_back(menu);
    eng::RectTransform* rect = eng::RectTransform::Of(menu);
    // Pushed even when null, so that both lists keep the same length and order.
    myMenusTransforms.emplace_back(rect);
    if (rect) rect->SetLocalScale(eng::Vector3::zero);
    eng::SceneObject* parent = menusParent ? menusParent->gameObject() : menuHolder.get();
    if (parent) menu->gameObject()->SetParent(parent, false);
    // Counted after the push, so the first menu gets "(1)".
    menu->gameObject()->name += "(" + std::to_string(myMenus.size()) + ")";
}

// Folds the buttons of the other submenus, so that opening one leaves no second one open beside
// it.
void MOVerticalMenuHandler::MenuBeingOpened(MOMenu* menu) {
    for (const auto& ref : myMenus)
        if (MOMenu* other = ref.get(); other && other != menu && other->IsShowing()) other->ToggleButtonsShowing(false);
}

void MOVerticalMenuHandler::ToggleMenusShowing() { ToggleMenusShowing(!showingMenus); }

void MOVerticalMenuHandler::ToggleMenusShowing(bool show) {
    // Without this a repeated request would restart the fade, and a repeated show would drop the
    // alpha back to 0.
    if (show == showingMenus) return;
    eng::SceneObject* h = menuHolder.get();
    eng::CanvasGroup* group = myCanvasGroup.get();
    if (show) {
        // An object without submenus still shows its name, but its icon is hidden and its toggle
        // locked.
        const bool hasMenus = !myMenus.empty();
        if (eng::SceneObject* icon = menuIcon.get()) icon->SetActive(hasMenus);
        if (eng::Toggle* toggle = rootToggle()) toggle->SetInteractable(hasMenus);
        ShowDisplayName();
        MOSceneMenus::OpeningObjectMenu(this);
        showingMenus = true;
        if (h) h->SetActive(true);
        // The holder starts transparent and takes no input until FinishFade.
        if (group) {
            group->alpha = 0;
            group->interactable = false;
        }
    } else {
        showingMenus = false;
        // Closes the list along with the holder, so the next show starts with it closed.
        ShowSubmenus(false);
        if (group) group->interactable = false;
    }
    // Either direction counts down the full time. The old routine has to stop first, or two of
    // them would subtract from the same countdown.
    tween = tweenTime;
    StopRoutine(kFade);
    // An inactive object runs no routine; its holder stays as OnDisable left it.
    if (gameObject()->activeInHierarchy()) StartRoutine(Fade(), kFade);
}

void MOVerticalMenuHandler::CloseMenus() {
    if (!showingMenus) return;
    ToggleMenusShowing();
    MOInfoWindowManager::HideWindow();
}

eng::Routine MOVerticalMenuHandler::Fade() {
    co_await eng::NextFrame();
    for (;;) {
        tween -= eng::Time::deltaTime();
        if (tween <= 0) {
            FinishFade();
            co_return;
        }
        // With 0.225 s of 0.3 s left, p is 0.25 and e about 0.146, so the alpha is 0.146 while
        // opening and 0.854 while closing.
        const float e = Ease(1 - tween / tweenTime);
        if (eng::CanvasGroup* group = myCanvasGroup.get()) group->alpha = showingMenus ? e : 1 - e;
        co_await eng::NextFrame();
    }
}

// Sets the exact end values, which the steps of Fade only approach. The holder is deactivated here
// and not at the start of hiding, or the fade out would not be seen.
void MOVerticalMenuHandler::FinishFade() {
    tween = -1;
    eng::CanvasGroup* group = myCanvasGroup.get();
    if (showingMenus) {
        if (group) {
            group->alpha = 1;
            group->interactable = true;
        }
    } else {
        if (group) group->alpha = 0;
        if (eng::SceneObject* h = menuHolder.get()) h->SetActive(false);
    }
}

void MOVerticalMenuHandler::ShowSubmenus(bool show) {
    // Also ends a call back from the toggle: the flag already holds the new value when SetIsOn
    // runs below, so a listener call with that value returns here.
    if (show == showingSubMenus) return;
    showingSubMenus = show;
    if (show) {
        // FinishSubmenuTween deactivates the parent after closing, so it must be active again
        // before the list can be seen growing.
        if (eng::RectTransform* parent = menusParent.get()) parent->gameObject()->SetActive(true);
    } else {
        for (const auto& ref : myMenus)
            if (MOMenu* menu = ref.get(); menu && menu->IsShowing()) menu->ToggleButtonsShowing(false);
    }
    submenuTween = tweenTime;
    StopRoutine(kSubmenuTween);
    // When no routine can run, the end state is applied at once, so the list does not stay at its
    // old scale.
    if (gameObject()->activeInHierarchy())
        StartRoutine(SubmenuTween(), kSubmenuTween);
    else
        FinishSubmenuTween();
    if (eng::Toggle* toggle = rootToggle()) toggle->SetIsOn(show);
}

void MOVerticalMenuHandler::SetSubmenuScale(float s) {
    for (const auto& ref : myMenusTransforms)
        if (eng::RectTransform* rect = ref.get()) rect->SetLocalScale(eng::Vector3::one * s);
}

eng::Routine MOVerticalMenuHandler::SubmenuTween() {
    co_await eng::NextFrame();
    for (;;) {
        submenuTween -= eng::Time::deltaTime();
        if (submenuTween <= 0) {
            FinishSubmenuTween();
            co_return;
        }
        // Linear, unlike the fade: with 0.1 s of 0.3 s left p is about 0.667, giving a scale of
        // 0.667 while opening and 0.333 while closing.
        const float p = 1 - submenuTween / tweenTime;
        SetSubmenuScale(showingSubMenus ? p : 1 - p);
        co_await eng::NextFrame();
    }
}

void MOVerticalMenuHandler::FinishSubmenuTween() {
    submenuTween = -1;
    SetSubmenuScale(showingSubMenus ? 1.0f : 0.0f);
    if (!showingSubMenus)
        if (eng::RectTransform* parent = menusParent.get()) parent->gameObject()->SetActive(false);
}

// Jumps to the hidden state without a fade. Since showingMenus is cleared, a later request to hide
// returns at once, and the next show starts afresh.
void MOVerticalMenuHandler::OnDisable() {
    eng::CanvasGroup* group = myCanvasGroup.get();
    // No group means that Initialize built no holder, so there is nothing to hide.
    if (!group) return;
    showingMenus = false;
    MOInfoWindowManager::HideWindow();
    for (const auto& ref : myMenus)
        if (MOMenu* menu = ref.get(); menu && menu->IsShowing()) menu->ToggleButtonsShowing(false);
    StopRoutine(kFade);
    tween = -1;
    group->alpha = 0;
    if (eng::SceneObject* h = menuHolder.get()) h->SetActive(false);
    group->interactable = false;
    if (showingSubMenus) {
        StopRoutine(kSubmenuTween);
        submenuTween = -1;
        showingSubMenus = false;
        SetSubmenuScale(0);
        if (eng::RectTransform* parent = menusParent.get()) parent->gameObject()->SetActive(false);
    }
}

void MOVerticalMenuHandler::OnDestroy() {
    // The holder lives on the overlay canvas, outside the object: it goes with the object.
    if (eng::SceneObject* h = menuHolder.get()) eng::Destroy(h);
}

}  // namespace tomo
