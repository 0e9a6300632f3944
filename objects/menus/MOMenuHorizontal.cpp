/*
 * Opens and closes a row of buttons by scaling them between zero and full size over tweenTime.
 * Receiving the manager gathers the toggle, the holder and its buttons; each toggle then sets the
 * start and end scales and starts a routine that steps the buttons between them. An inactive
 * submenu, or one disabled midway, goes straight to the end state.
 */
#include "objects/menus/MOMenuHorizontal.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "objects/menus/MOMenuManager.h"

namespace tomo {

TOMO_REGISTER(MOMenuHorizontal, MOMenu)

namespace {
const eng::Name kTween("tween");
}

void MOMenuHorizontal::SetManager(MOMenuManager* manager) {
    myManager = manager;
    Initialize();
}

void MOMenuHorizontal::Initialize() {
    myToggle = GetComponent<eng::Toggle>();
    eng::SceneObject* holder = gameObject()->FindDescendant("ButtonsHolder", true, true);
    buttonsHolder = holder ? eng::RectTransform::Of(holder) : nullptr;
    // The list is rebuilt from the holder's present children, so buttons added after this call are
    // not scaled until it runs again.
    myBtns.clear();
    if (!buttonsHolder) {
        eng::Log::Info("Could not find some of the menu's required contents! (" + name() + ")");
        return;
    }
    for (eng::SceneObject* child : holder->children())
        if (eng::RectTransform* rect = eng::RectTransform::Of(child)) {
            rect->SetLocalScale(originScale);
            myBtns.emplace_back(rect);
        }
}

void MOMenuHorizontal::ToggleButtonsShowing(bool showing) {
    // Setting the toggle below can report a value change that calls this method again; the flag
    // makes that nested call return at once.
    if (settingToggle) return;
    showingBtns = showing;
    if (eng::Toggle* toggle = myToggle.get()) {
        settingToggle = true;
        toggle->SetIsOn(showing);
        settingToggle = false;
    }
    if (showing) {
        if (eng::RectTransform* holder = buttonsHolder.get()) holder->gameObject()->SetActive(true);
        originScale = eng::Vector3::zero;
        destinationScale = eng::Vector3::one;
        // Only opening notifies the manager, so a sibling row that closes in response sends no
        // notice of its own.
        if (MOMenuManager* manager = myManager.get()) manager->MenuBeingOpened(this);
    } else {
        originScale = eng::Vector3::one;
        destinationScale = eng::Vector3::zero;
    }
    tween = tweenTime;
    // An earlier routine has to stop first, as both would count down the same `tween` and shorten
    // the animation.
    StopRoutine(kTween);
    // An inactive submenu runs no routine: it takes the end state at once.
    if (gameObject()->activeInHierarchy())
        StartRoutine(Tween(), kTween);
    else
        FinishTween();
}

eng::Routine MOMenuHorizontal::Tween() {
    co_await eng::NextFrame();
    for (;;) {
        tween -= eng::Time::deltaTime();
        if (tween <= 0) {
            FinishTween();
            co_return;
        }
        // With a quarter of the time left, tween / tweenTime is 0.25 and the progress 0.75:
        // opening buttons are at scale 0.75, closing ones at 0.25.
        const eng::Vector3 scale = originScale + (destinationScale - originScale) * (1 - tween / tweenTime);
        for (const auto& ref : myBtns)
            if (eng::RectTransform* rect = ref.get()) rect->SetLocalScale(scale);
        co_await eng::NextFrame();
    }
}

void MOMenuHorizontal::FinishTween() {
    // A value of zero or less means that no animation is pending, which is what OnDisable tests.
    tween = -1;
    for (const auto& ref : myBtns)
        if (eng::RectTransform* rect = ref.get()) rect->SetLocalScale(destinationScale);
    // True only after closing: the target's magnitude is then 0, against about 1.73 when open. The
    // holder is switched off at the end so the shrinking stays visible.
    if (destinationScale.magnitude() < 0.01f)
        if (eng::RectTransform* holder = buttonsHolder.get()) holder->gameObject()->SetActive(false);
}

// Finishing here keeps a submenu disabled in mid-animation from coming back with half-scaled
// buttons.
void MOMenuHorizontal::OnDisable() {
    if (tween <= 0) return;
    StopRoutine(kTween);
    FinishTween();
}

}  // namespace tomo
