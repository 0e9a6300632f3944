/*
 * Keeps a play/pause state with its icons and clock text, and ties it to a list of animators. A
 * button click flips the state and calls the registered listener, through which
 * AutoControleCronometro stops or restarts its animators. In the other direction, its LateUpdate
 * writes an animator's progress to the clock and pauses both sides when that run ends. SetPlaying,
 * SetPaused and TogglePlayPause change just the state and icons; they call no listener, so a
 * change made from the animator side does not come back as a click.
 */
#include "kits/science/lab/Stopwatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(UICronometro, eng::Behaviour, fields(myText, myPlayPauseBtn, playIcon, pauseIcon, runByMyself),
              methods(ClickOnMyButton, TogglePlayPause, SetPlaying, SetPaused, SetTimeOnClock))
TOMO_REGISTER(AutoControleCronometro, eng::Behaviour, fields(animators, cronometro), methods(DoPause, DoPlay))

namespace {

// A state that does not loop and has run to its end.
bool RunOut(const eng::Animator& a) {
    const eng::AnimatorStateInfo s = a.GetCurrentAnimatorStateInfo(0);
    return !s.loop && s.normalizedTime >= 1;
}

}  // namespace

void UICronometro::Start() {
    // A second click listener would flip the state twice per click and leave it unchanged.
    if (initialized_) return;
    initialized_ = true;
    if (eng::Button* b = myPlayPauseBtn.get()) b->onClick.AddListener(this, [this] { ClickOnMyButton(); });
    ShowIcons();
}

void UICronometro::ShowIcons() {
    if (eng::SceneObject* p = playIcon.get()) p->SetActive(!playing_);
    if (eng::SceneObject* p = pauseIcon.get()) p->SetActive(playing_);
}

void UICronometro::ClickOnMyButton() {
    playing_ = !playing_;
    ShowIcons();
    if (playing_ && playListener_) playListener_();
    if (!playing_ && pauseListener_) pauseListener_();  // paused by the click or by the play callback
}

void UICronometro::TogglePlayPause() {
    playing_ = !playing_;
    ShowIcons();
}

void UICronometro::SetPlaying() {
    playing_ = true;
    ShowIcons();
}

void UICronometro::SetPaused() {
    playing_ = false;
    ShowIcons();
}

std::string UICronometro::ClockText(float time) {
    // 61.239 s becomes 61239 ms: 61 % 60 gives 01 and 239 / 10 gives 23, so the text is "01:23". A
    // negative time shows its magnitude without a sign.
    const long long ms = std::llround(static_cast<double>(time) * 1000.0);
    const long long whole = ms >= 0 ? ms : -ms;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", (whole / 1000) % 60, (whole % 1000) / 10);
    return buf;
}

void UICronometro::SetTimeOnClock(float time) {
    if (eng::Text* t = myText.get()) t->SetText(ClockText(time));
}

std::string UICronometro::DebugState() const {
    const eng::Text* t = myText.get();
    return std::string(playing_ ? "playing" : "paused") + " clock=" + (t ? t->text : "-");
}

void AutoControleCronometro::Start() {
    if (!cronometro) cronometro = GetComponent<UICronometro>();
    UICronometro* c = cronometro.get();
    if (!c) return;
    // The stopwatch holds one listener of each kind, so registering replaces an earlier one. The
    // callback goes through a Ref and tests it before use, rather than capturing this directly.
    c->RegisterPlayListener([ref = eng::Ref<AutoControleCronometro>(this)] {
        if (auto* self = ref.get()) self->DoPlay();
    });
    c->RegisterPauseListener([ref = eng::Ref<AutoControleCronometro>(this)] {
        if (auto* self = ref.get()) self->DoPause();
    });
}

void AutoControleCronometro::OnEnable() {
    if (!cronometro) cronometro = GetComponent<UICronometro>();
    if (UICronometro* c = cronometro.get()) c->SetPlaying();
}

void AutoControleCronometro::OnDisable() {
    if (UICronometro* c = cronometro.get()) c->SetPaused();
}

void AutoControleCronometro::LateUpdate() {
    UICronometro* c = cronometro.get();
    if (!c || !c->gameObject()->activeInHierarchy()) return;
    for (const auto& ref : animators) {
        eng::Animator* a = ref.get();
        // Skipping speed 0 passes over stopped animators and also keeps the division below from
        // dividing by zero.
        if (!a || !a->isActiveAndEnabled() || a->speed == 0) continue;
        // The state's fraction divided by the animator's speed, as the scenes were timed.
        const float t = std::min(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) / a->speed;
        // At speed 0.1 a fraction of 0.5 shows 5 s; since the fraction is capped at 1, the clock
        // ends at 10 s.
        c->SetTimeOnClock(t);
        // The run is over: the stopwatch stops with it, so that its button plays the run again.
        if (RunOut(*a) && c->playing()) {
            // SetPaused calls no listener, so the animators have to be stopped here explicitly.
            DoPause();
            c->SetPaused();
        }
        return;
    }
}

float AutoControleCronometro::Remembered(const eng::Animator* a) const {
    for (const auto& [ref, s] : speeds_)
        if (ref.get() == a) return s;
    // 0 means that no speed is remembered. DoPause skips animators at speed 0, so it cannot be a
    // stored value.
    return 0;
}

void AutoControleCronometro::DoPause() {
    for (const auto& ref : animators) {
        eng::Animator* a = ref.get();
        if (!a || a->speed == 0) continue;  // already stopped: the first pause's speed stays
        // Dropping the older entry keeps one per animator; otherwise Remembered would return the
        // first speed stored instead of the latest.
        std::erase_if(speeds_, [a](const auto& e) { return e.first.get() == a; });
        speeds_.emplace_back(a, a->speed);
        a->speed = 0;
    }
}

// An ended run needs both steps, the rewind and the speed: with the speed alone, LateUpdate would
// find it run out and pause it again.
void AutoControleCronometro::DoPlay() {
    for (const auto& ref : animators) {
        eng::Animator* a = ref.get();
        if (!a) continue;
        // A run that has ended starts again from its beginning.
        if (RunOut(*a)) a->Play(a->GetCurrentAnimatorStateInfo(0).name, 0, 0);
        if (a->speed != 0) continue;
        const float s = Remembered(a);
        // An animator that was stopped by something other than DoPause may have no remembered
        // speed and then runs at 1.
        a->speed = s != 0 ? s : 1;
    }
}

}  // namespace tomo
