/*
 * Ties a slider and an animator together in both directions. EnterStep builds the slider once,
 * starts the state and launches a routine that calls FollowFrame on each frame; that call copies
 * the animation's time to the slider or, while the handle is held, the slider's value to the
 * animation. pauseMultiplyer is the shared play state: the button flips it and FollowFrame turns
 * it into the animator's speed. Code writes the slider without notification, so that these writes
 * are not taken for drags.
 */
#include "lessons/setups/view/SSShowAnimationSlider.h"

#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "lessons/StepSetupManager.h"
#include "panels/widgets/controls/SliderClickHoldAndDragListener.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(SSShowAnimationSlider, StepSetupObj,
              fields(animator, animationToControl, initAnimationSpeed, normalizedInitTime),
              methods(EnterStep, ExitStep, AnimationSliderDragged, PlayPauseBtnPressed))

namespace {

constexpr float kPausedBelow = 0.01f;

// The follow runs on the step set-up manager's object: a holder may be inactive, and routines
// of inactive objects do not run.
eng::Routine Follow(eng::Ref<SSShowAnimationSlider> setup) {
    for (;;) {
        co_await eng::NextFrame();
        // Resolved again after each wait, because the set-up may be gone by then; the routine then
        // ends itself.
        SSShowAnimationSlider* s = setup.get();
        if (!s) co_return;
        s->FollowFrame();
    }
}

}  // namespace

void SSShowAnimationSlider::EnterStep() {
    if (!made_) MakeSlider();
    if (eng::SceneObject* o = mySliderGO.get()) o->SetActive(true);
    if (eng::Slider* s = mySlider.get()) s->SetValueWithoutNotify(normalizedInitTime);
    PlayAt(normalizedInitTime);
    // A pause from an earlier visit holds: with pauseMultiplyer 0 and initAnimationSpeed 1 the
    // speed is 0, so the animation stands at its start time.
    SetSpeed(pauseMultiplyer * initAnimationSpeed);
    // RefreshStep enters again without leaving, so the earlier routine has to end first; otherwise
    // two would call FollowFrame in each frame.
    StopFollowing();
    if (mySliderGO) follow_ = StepSetupManager::Instance().StartRoutine(Follow(eng::Ref<SSShowAnimationSlider>(this)));
}

void SSShowAnimationSlider::ExitStep() {
    StopFollowing();
    if (eng::SceneObject* o = mySliderGO.get()) o->SetActive(false);
}

void SSShowAnimationSlider::StopFollowing() {
    if (!follow_) return;
    if (eng::Engine* e = eng::Engine::Current()) e->StopRoutine(follow_);
    follow_ = {};
}

void SSShowAnimationSlider::MakeSlider() {
    // Set before the attempt, so a missing template is reported once and not looked for again at
    // later entries.
    made_ = true;
    auto tmpl = StyleManager::GetTemplate(templateName);
    eng::SceneObject* go = tmpl ? eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO()) : nullptr;
    if (!go) {
        eng::Log::Warning("SSShowAnimationSlider on " + gameObject()->name + ": no style template " + templateName);
        return;
    }
    mySliderGO = go;
    eng::Slider* slider = go->GetComponentInChildren<eng::Slider>(true);
    mySlider = slider;
    if (slider) {
        auto* listener = slider->GetComponent<SliderClickHoldAndDragListener>();
        if (!listener) listener = slider->gameObject()->AddComponent<SliderClickHoldAndDragListener>();
        listener->RegisterListener([this](float v) { AnimationSliderDragged(v); }, false, this);
        sliderListener = listener;
    }
    if (eng::SceneObject* btn = go->FindDescendant("PlayPauseBtn", true))
        if (auto* button = btn->GetComponent<eng::Button>()) button->onClick.AddListener(this, [this] { PlayPauseBtnPressed(); });
    playIcon = go->FindDescendant("IconPlay", true);
    pauseIcon = go->FindDescendant("IconPause", true);
    ShowIcons(true);
}

void SSShowAnimationSlider::PlayAt(float normalizedTime) {
    eng::Animator* a = animator.get();
    if (a && !animationToControl.empty()) a->Play(animationToControl, 0, normalizedTime);
}

void SSShowAnimationSlider::SetSpeed(float speed) {
    if (eng::Animator* a = animator.get()) a->speed = speed;
}

void SSShowAnimationSlider::ShowIcons(bool playing) {
    // The visible icon shows what a press would do: pause while playing, play while paused.
    if (eng::SceneObject* o = pauseIcon.get()) o->SetActive(playing);
    if (eng::SceneObject* o = playIcon.get()) o->SetActive(!playing);
}

void SSShowAnimationSlider::FollowFrame() {
    eng::SceneObject* go = mySliderGO.get();
    eng::Slider* slider = mySlider.get();
    if (!go || !go->activeInHierarchy() || !slider) return;
    const SliderClickHoldAndDragListener* listener = sliderListener.get();
    if (listener && listener->isHeldDown) {
        // Repeated on each held frame, so the animation stays at the slider's value even when the
        // handle rests and sends no drag.
        SetSpeed(0);
        PlayAt(slider->value());
        return;
    }
    SetSpeed(pauseMultiplyer * initAnimationSpeed);
    if (eng::Animator* a = animator.get()) slider->SetValueWithoutNotify(a->GetCurrentAnimatorStateInfo(0).normalizedTime);
}

void SSShowAnimationSlider::AnimationSliderDragged(float value) {
    PlayAt(value);
    // This stop lasts until the next FollowFrame, which sets the playing speed again unless the
    // handle is still held.
    SetSpeed(0);
}

void SSShowAnimationSlider::PlayPauseBtnPressed() {
    // From 1 the test 1 > 0.01 holds, so the multiplier becomes 0 and the play icon shows; the
    // next press turns 0 back into 1. The animator's speed follows at the next FollowFrame.
    const bool playing = pauseMultiplyer > kPausedBelow;
    pauseMultiplyer = playing ? 0.0f : 1.0f;
    ShowIcons(!playing);
}

std::string SSShowAnimationSlider::DebugState() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    const eng::SceneObject* go = mySliderGO.get();
    s << "slider=" << (!go ? "none" : go->activeInHierarchy() ? "shown" : "hidden")
      << (pauseMultiplyer > kPausedBelow ? " playing" : " paused");
    if (const eng::Slider* sl = mySlider.get()) s << " value=" << sl->value();
    return s.str();
}

}  // namespace tomo
