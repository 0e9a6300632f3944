/*
 * Runs the choice and the clock of one question and reports through two callbacks, choiceListener
 * and timeOverListener. ResetPicker starts a round; Update counts time down while timeScale is
 * above zero; then either DecisionMade or the end of time stops the clock. Toggles are changed
 * from code without notification, so ToggleChanged runs for the player's own changes and cannot
 * call itself.
 */
#include "assessment/game/ExamGameChoicePicker.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ExamGameChoicePicker, eng::Behaviour, fields(choicesToggles, decideBtn, timer, time, totalTime, timeScale),
              methods(ResetPicker, DecisionMade))

void ExamGameChoicePicker::Start() {
    for (const auto& t : choicesToggles)
        if (eng::Toggle* toggle = t.get())
            toggle->onValueChanged.AddListener(this, [this, toggle](bool on) { ToggleChanged(on, toggle); });
    if (auto* b = decideBtn.get()) b->onClick.AddListener(this, [this] { DecisionMade(); });
    ResetPicker();
}

void ExamGameChoicePicker::Update() {
    if (timeScale <= 0 || timedOut_) return;
    time -= eng::Time::deltaTime() * timeScale;
    // A total time of zero or less counts as run out, which also avoids the division.
    SetTimeRemaining(totalTime > 0 ? time / totalTime : 0);
}

void ExamGameChoicePicker::ResetPicker() {
    time = totalTime;
    timeScale = 1;
    timedOut_ = false;
    if (auto* t = timer.get()) t->fillAmount = 1;
    for (const auto& t : choicesToggles)
        if (eng::Toggle* toggle = t.get()) {
            toggle->SetIsOnWithoutNotify(false);
            toggle->SetInteractable(true);
        }
    if (auto* b = decideBtn.get()) b->SetInteractable(false);
}

void ExamGameChoicePicker::SetTimeRemaining(float t) {
    if (auto* img = timer.get()) img->fillAmount = std::clamp(t, 0.0f, 1.0f);
    if (t > 0 || timedOut_) return;
    // Out of time: the clock stops here, so the listener runs once.
    timedOut_ = true;
    // The clock is stopped before the listener is called, because a listener that resets the
    // picker would otherwise have its new round stopped again.
    time = 0;
    timeScale = 0;
    if (timeOverListener) timeOverListener();
}

void ExamGameChoicePicker::ToggleChanged(bool on, eng::Toggle* toggle) {
    if (on)
        for (const auto& t : choicesToggles)
            if (eng::Toggle* other = t.get(); other && other != toggle) other->SetIsOnWithoutNotify(false);
    // Asking Chosen again, not just using the flag, also covers a toggle switched off by hand:
    // with none on, the button is disabled.
    if (auto* b = decideBtn.get()) b->SetInteractable(!Chosen().empty());
}

std::string ExamGameChoicePicker::Chosen() const {
    for (const auto& t : choicesToggles)
        if (const eng::Toggle* toggle = t.get(); toggle && toggle->isOn()) return toggle->gameObject()->name;
    return "";
}

void ExamGameChoicePicker::DecisionMade() {
    const std::string key = Chosen();
    if (key.empty()) return;
    if (auto* img = timer.get()) img->fillAmount = 1;
    // Stopped before the listener for the same reason as at time over: the listener may start the
    // next round.
    timeScale = 0;
    if (choiceListener) choiceListener(key);
}

// The list replaces any earlier one, since toggles not named in it become usable again. The
// current choice is dropped too, so the button waits for a new one.
void ExamGameChoicePicker::SetChoicesInactive(const std::vector<std::string>& keys) {
    for (const auto& t : choicesToggles) {
        eng::Toggle* toggle = t.get();
        if (!toggle) continue;
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetInteractable(std::find(keys.begin(), keys.end(), toggle->gameObject()->name) == keys.end());
    }
    if (auto* b = decideBtn.get()) b->SetInteractable(false);
}

// The fraction is of the total, not of what is left: 0.2 of 120 adds 24 seconds, and from 110 the
// time stops at 120.
void ExamGameChoicePicker::AddTimeToClock(float fraction) { time = std::min(totalTime, time + totalTime * fraction); }

std::string ExamGameChoicePicker::DebugState() const {
    return "time " + std::to_string(static_cast<int>(time)) + "/" + std::to_string(static_cast<int>(totalTime));
}

}  // namespace tomo
