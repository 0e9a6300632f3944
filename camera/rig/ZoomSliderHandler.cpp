/*
 * Stands between the slider control and the zoom listeners. User changes arrive through
 * ZoomSliderChanged and go out to the listeners, while SetValue can move the slider with that path
 * locked, so a value written by the camera does not come back as a command. The holder object
 * stays hidden until someone listens.
 */
#include "camera/rig/ZoomSliderHandler.h"

#include <sstream>

#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/AnnotationState.h"

namespace tomo {

TOMO_REGISTER(ZoomSliderHandler, eng::Behaviour, fields(lockCallback), methods(ZoomSliderChanged, Refresh))

namespace {

// The first object below `root`, depth first.
eng::SceneObject* FirstBelow(eng::SceneObject* root) { return root->childCount() ? root->GetChild(0) : nullptr; }

}  // namespace

ZoomSliderHandler* ZoomSliderHandler::instance() { return eng::RememberedInstanceOf<ZoomSliderHandler>(); }

void ZoomSliderHandler::Awake() {
    eng::RememberInstance(this);
    myAnimator = GetComponent<eng::Animator>();
    mySlider = GetComponent<eng::Slider>();
    sliderHolder = FirstBelow(gameObject());
    // A listener may have been added before this ran, when there was no holder to show yet; the
    // holder then stays as it is.
    if (callbacks.listenerCount() == 0)
        if (auto* holder = sliderHolder.get()) holder->SetActive(false);
}

void ZoomSliderHandler::Update() {
    if (auto* a = myAnimator.get()) a->SetBool("annotation", annotation_state::editing());
}

void ZoomSliderHandler::OnPointerDown(eng::PointerEventData&) {
    if (auto* a = myAnimator.get()) a->SetBool("active", true);
}

void ZoomSliderHandler::OnPointerUp(eng::PointerEventData&) {
    if (auto* a = myAnimator.get()) a->SetBool("active", false);
}

eng::ListenerId ZoomSliderHandler::AddListener(ZoomCallback callback) {
    return AddListener(this, std::move(callback));  // lives as long as the slider's events
}

eng::ListenerId ZoomSliderHandler::AddListener(const eng::Object* owner, ZoomCallback callback) {
    eng::ListenerId id = callbacks.AddListener(owner, std::move(callback));
    // An ignored callback must not make the slider visible.
    if (id == 0) return 0;
    if (auto* holder = sliderHolder.get())
        if (!holder->activeSelf()) holder->SetActive(true);
    return id;
}

void ZoomSliderHandler::ZoomSliderChanged(float value) {
    if (!lockCallback) callbacks.Invoke(value);
}

void ZoomSliderHandler::SetValue(float value, bool callback) {
    eng::Slider* slider = mySlider.get();
    if (!slider) return;
    // The lock covers just the slider's own change notification, which would otherwise call the
    // listeners through ZoomSliderChanged. It is open afterwards, whatever its state was before.
    lockCallback = !callback;
    slider->SetValue(value);
    lockCallback = false;
}

float ZoomSliderHandler::GetValue() const {
    const eng::Slider* slider = mySlider.get();
    // Without a slider the value reads as nearest.
    return slider ? slider->value() : 1.0f;
}

void ZoomSliderHandler::SetDeltaValue(float delta, bool callback) {
    if (mySlider) SetValue(GetValue() + delta, callback);
}

void ZoomSliderHandler::Refresh() { StartRoutine(RefreshRoutine()); }

// Sends a slightly different value and, a frame later, the original one, so listeners recompute
// even though the user changed nothing.
eng::Routine ZoomSliderHandler::RefreshRoutine() {
    float v = GetValue();
    co_await eng::NextFrame();
    // Steps down near the top so the value stays within 0..1: 0.5 becomes 0.51, while 1 becomes
    // 0.99.
    float nudged = v + (v <= 0.99f ? 0.01f : -0.01f);
    SetValue(nudged, true);
    // Calls the listeners directly as well, so they get the value even if moving the slider did
    // not notify them.
    if (!lockCallback) callbacks.Invoke(nudged);
    co_await eng::NextFrame();
    // Only the listeners receive the original value; the slider is not written here.
    if (!lockCallback) callbacks.Invoke(v);
}

std::string ZoomSliderHandler::DebugState() const {
    std::ostringstream s;
    s << "value=" << GetValue() << " listeners=" << callbacks.listenerCount();
    return s.str();
}

}  // namespace tomo
