/*
 * Tokens that react to the time window passed to CheckWindow. The base class switches its target
 * object on or off by whether its span meets the window, and TTFadeIn turns that same decision
 * into a growing or shrinking scale spread over several Updates. TTUpdateSlider and
 * TTUpdateMessage ignore the span and respond to every call. CheckWindow initializes a token that
 * is not yet set up, and each Initialize has a guard so that it takes effect once.
 */
#include "kits/science/history/TimeToken.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"

namespace tomo {

TOMO_REGISTER(TimeToken, eng::Behaviour, fields(targetObject, startTime, endTime), methods(Initialize))
TOMO_REGISTER(TTFadeIn, TimeToken, fields(targetTransform, growthTime, startExpanded, deactivateSelf))
TOMO_REGISTER(TTUpdateSlider, TimeToken, fields(targetSlider, type))
TOMO_REGISTER(TTUpdateMessage, TimeToken, fields(message))

void TimeToken::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (!targetObject) targetObject = gameObject();
}

void TimeToken::CheckWindow(float start, float end, float focus) {
    (void)focus;
    if (!initialized_) Initialize();
    ToActivate(Intersect(start, end));
}

void TimeToken::ToActivate(bool activate) {
    eng::SceneObject* target = targetObject.get();
    // SetActive is called only on a real change, as this runs for every window check.
    if (target && target->activeSelf() != activate) target->SetActive(activate);
}

std::string TimeToken::DebugState() const {
    return "span=" + eng::GeneralText(startTime) + ".." + eng::GeneralText(endTime);
}

void TTFadeIn::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    // The base call comes first because it fills in targetObject, from which the transform is
    // taken below.
    TimeToken::Initialize();
    if (!targetTransform && targetObject) targetTransform = targetObject->transform();
    eng::Transform* t = targetTransform.get();
    if (!t) return;
    // The full size must be read before the scale is set to zero. A second run would store zero as
    // the full size, which the guard above prevents.
    defaultSize_ = t->localScale();
    if (!startExpanded) {
        transition_ = 0;
        t->SetLocalScale(eng::Vector3::zero);
    }
}

// Only sets the direction; Update does the scaling. The object has to be active for that, so one
// switched off after collapsing is switched on again first.
void TTFadeIn::ToActivate(bool activate) {
    if (activate) {
        if (!gameObject()->activeSelf() && deactivateSelf) gameObject()->SetActive(true);
        state_ = 1;
    } else {
        state_ = -1;
    }
}

void TTFadeIn::Update() {
    if (state_ == 0) return;
    if ((state_ == -1 && transition_ <= 0) || (state_ == 1 && transition_ >= 1)) return;
    // With a growthTime of 2, a frame of 0.1 s moves the transition by 0.05. Without a positive
    // growthTime the step is a whole 1 or -1, so the change is done in one frame. A reversal
    // halfway carries on from the current value.
    const float step = growthTime > 0 ? eng::Time::deltaTime() * static_cast<float>(state_) / growthTime
                                      : static_cast<float>(state_);
    transition_ = std::clamp(transition_ + step, 0.0f, 1.0f);
    const bool collapsed = transition_ <= 0;
    if (collapsed || transition_ >= 1) state_ = 0;
    // A target whose full size is close to zero keeps its scale untouched.
    if (eng::Transform* t = targetTransform.get(); t && defaultSize_.magnitude() > 0.01f)
        t->SetLocalScale(defaultSize_ * transition_);
    // Switching off waits until the shrinking has finished, since an inactive object would get no
    // more updates to complete it.
    if (collapsed && deactivateSelf) gameObject()->SetActive(false);
}

std::string TTFadeIn::DebugState() const {
    return "span=" + eng::GeneralText(startTime) + ".." + eng::GeneralText(endTime) +
           " transition=" + eng::FixedText(transition_, 2) + " state=" + std::to_string(state_);
}

void TTUpdateSlider::Initialize() {
    if (wasInitialized_) return;
    wasInitialized_ = true;
    TimeToken::Initialize();
    if (!targetSlider) targetSlider = GetComponent<eng::Slider>();
}

void TTUpdateSlider::CheckWindow(float start, float end, float focus) {
    Initialize();
    eng::Slider* s = targetSlider.get();
    if (!s) return;
    const float values[] = {start, focus, end};
    // The type serves as the index: 0 picks the start, 1 the focus and 2 the end, so its values
    // must stay in step with the order of this array.
    s->SetValue(values[static_cast<int>(type)]);
}

// The message goes out at every check, whether or not the window touches the token's span, and
// carries no argument.
void TTUpdateMessage::CheckWindow(float start, float end, float focus) {
    (void)start, (void)end, (void)focus;
    if (!initialized_) Initialize();
    if (eng::SceneObject* target = targetObject.get()) target->SendMessage(message, {}, false);
}

}  // namespace tomo
