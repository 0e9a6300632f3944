/*
 * Plays clips through named states, each with its own time, weight and fade, and blends the
 * enabled ones into one pose. Play, CrossFade and Blend only set up states; Advance does the work
 * of a frame. It first steps times and weights and fires events, then applies the pose, and last
 * stops states that ended or faded out. Event handlers can change or destroy anything here, so the
 * order of steps and the checks after them matter.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene3d/AssetField.h"

namespace eng {

TOMO_DESCRIBE(Animation, Behaviour) {
    b.Field("clip", &Animation::clip);
    b.Field("clips", &Animation::clips);
    b.Field("playAutomatically", &Animation::playAutomatically);
    b.Field("wrapMode", &Animation::wrapMode);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    b.Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play));
    b.Method("PlayClip", &Animation::PlayClip);
    b.Method("CrossFade", &Animation::CrossFadeClip);
    b.Method("Stop", &Animation::StopAll);
    b.Method("Sample", &Animation::Sample);
}

void Animation::Awake() { EnsureStates(); }

void Animation::Start() {
    // A state started before Start ran is left playing instead of being replaced by the default
    // clip.
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnEnable() { AnimationSystem::Get().Add(this); }
void Animation::OnDisable() { AnimationSystem::Get().Remove(this); }

void Animation::EnsureStates() {
    auto add = [&](const std::shared_ptr<AnimationClip>& c) {
        // The first clip of a name wins, so `clip` goes before those in `clips`. Repeated calls
        // add only names that have no state yet.
        if (c && !GetState(c->name)) AddClip(c, c->name);
    };
    add(clip);
    for (auto& c : clips) add(c);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c) return;
    if (AnimationState* existing = GetState(name)) {
        existing->clip = std::move(c);
        // Forces a new binding even if the new clip should lie at the old one's address, which the
        // pointer test in AddState couldn't tell apart.
        existing->boundClip_ = nullptr;
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    s->clip = std::move(c);
    states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name == name; });
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::GetStateAt(int index) {
    return index >= 0 && index < GetClipCount() ? states_[static_cast<size_t>(index)].get() : nullptr;
}

bool Animation::Play() {
    EnsureStates();
    return clip && Play(clip->name);
}

namespace {
void Begin(AnimationState& s) {
    // A state that is already playing goes on from its current time; it is not restarted.
    if (!s.enabled) {
        s.time = 0;
        s.enabled = true;
    }
}
}  // namespace

bool Animation::Play(std::string_view name, PlayMode mode) {
    EnsureStates();
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation: no state \"" + std::string(name) + "\" on " + gameObject()->name);
        return false;
    }
    for (auto& s : states_) {
        // With StopSameLayer, states on other layers play on; other modes stop them as well.
        if (s.get() == target || (mode == PlayMode::StopSameLayer && s->layer != target->layer)) continue;
        s->enabled = false;
        s->time = 0;
        s->weight = 0;
    }
    // Read before Begin, which enables the state; only a real start is marked fresh.
    bool wasPlaying = target->enabled;
    Begin(*target);
    if (!wasPlaying) target->fresh_ = true;
    target->weight = target->targetWeight_ = 1;
    target->fadeRate_ = 0;
    target->stopWhenFaded_ = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    if (fadeLength <= 0) {
        Play(name, mode);
        return;
    }
    EnsureStates();
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation: no state \"" + std::string(name) + "\" on " + gameObject()->name);
        return;
    }
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        if (mode == PlayMode::StopSameLayer && s->layer != target->layer) continue;
        s->targetWeight_ = 0;
        // The rate is weight per second, not a fixed duration: over a fade length of 0.5 it is 2,
        // so a state at weight 0.4 is gone after 0.2 s.
        s->fadeRate_ = 1 / fadeLength;
        s->stopWhenFaded_ = true;
    }
    if (!target->enabled) {
        // A stopped state may still hold an old weight, which would make it appear at once instead
        // of fading in. A playing one fades on from where it is.
        target->weight = 0;
        target->fresh_ = true;
    }
    Begin(*target);
    target->targetWeight_ = 1;
    target->fadeRate_ = 1 / fadeLength;
    target->stopWhenFaded_ = false;
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    EnsureStates();
    AnimationState* s = GetState(name);
    if (!s) return;
    if (!s->enabled) {
        s->weight = 0;
        s->fresh_ = true;
    }
    Begin(*s);
    s->targetWeight_ = targetWeight;
    // A state blended to weight 0 keeps running unseen, unlike one faded out by CrossFade. The
    // other states are not touched.
    s->stopWhenFaded_ = false;
    if (fadeLength <= 0) {
        s->weight = targetWeight;
        s->fadeRate_ = 0;
    } else {
        s->fadeRate_ = 1 / fadeLength;
    }
}

void Animation::Stop() {
    for (auto& s : states_) s->enabled = false, s->time = 0, s->weight = 0;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->enabled = false, s->time = 0, s->weight = 0;
}

void Animation::Rewind() {
    // Only time goes back: the state stays playing or stopped, and the next step counts as a start
    // for its events.
    for (auto& s : states_) s->time = 0, s->fresh_ = true;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->time = 0, s->fresh_ = true;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    for (auto& s : states_)
        if (s->name == name) return s->enabled;
    return false;
}

// The steps of a frame are inlined into Advance(): each runs for every playing state each frame.
[[gnu::always_inline]] inline WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
    // The state's mode comes before the clip's, and that before the component's; if all are
    // Default the result is Once.
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

[[gnu::always_inline]] inline float Animation::SampleTime(const AnimationState& s) const {
    float len = s.length();
    if (len <= 0) return 0;
    switch (EffectiveWrap(s)) {
        // The state's time itself runs on unwrapped. At time 2.5 in a clip of length 2, Loop
        // samples 0.5, PingPong 1.5 and the clamped modes 2.
        case WrapMode::Loop: return Mathf::Repeat(s.time, len);
        case WrapMode::PingPong: return Mathf::PingPong(s.time, len);
        default: return Mathf::Clamp(s.time, 0.0f, len);
    }
}

void AnimationState::AddEvent(AnimationEvent e) { InsertEvent(events_, std::move(e)); }

int AnimationState::RemoveEvent(std::string_view functionName, float time) {
    return static_cast<int>(std::erase_if(events_, [&](const AnimationEvent& e) {
        return e.functionName == functionName && e.time == time;
    }));
}

void Animation::FireEvents(AnimationState& s, float from, float to, bool starting) {
    const std::vector<AnimationEvent>* clipEvents = s.clip ? &s.clip->events : nullptr;
    if ((!clipEvents || clipEvents->empty()) && s.events_.empty()) return;
    // The clip's events first, then the state's own: at equal times they fire in that order.
    // The list is a copy: a handler may change the clip or the state, remove the state or
    // destroy the object.
    std::vector<AnimationEvent> fire =
        DueEvents({clipEvents, &s.events_}, from, to, starting, s.length(), EffectiveWrap(s));
    // Turns empty when a handler destroys the object, which ends the loop before the next message.
    // The state isn't used from here on.
    Ref<SceneObject> owner(gameObject());
    for (auto& e : fire) {
        if (!owner) return;
        owner->SendMessage(Name(e.functionName), e.parameter, true);
    }
}

// True when the state's events ran, which may have changed or destroyed anything.
[[gnu::always_inline]] inline bool Animation::StepState(AnimationState& s, float dt) {
    float before = s.time;
    s.time += dt * s.speed;
    // Taken and cleared before the events run, so a handler that rewinds the state keeps its new
    // mark for the next step.
    bool fresh = s.fresh_;
    s.fresh_ = false;
    if (s.fadeRate_ > 0) {
        // Stops exactly at the target without overshooting, which is why the equality test below
        // can end the fade.
        s.weight = Mathf::MoveTowards(s.weight, s.targetWeight_, s.fadeRate_ * dt);
        if (s.weight == s.targetWeight_) s.fadeRate_ = 0;
    }
    // Last: a handler may remove the state. Most states have no events: no call for them.
    bool events = (s.clip && !s.clip->events.empty()) || !s.events_.empty();
    if (events) FireEvents(s, before, s.time, fresh);
    return events;
}

[[gnu::always_inline]] inline void Animation::ApplyPose() {
    pose_.Begin();
    for (auto& s : states_)
        if (s->enabled && s->weight > 0 && s->clip) AddState(*s);
    pose_.Apply();
}

// The pose slot of each curve, found again when the clip or its curves changed.
void Animation::BindState(AnimationState& s) {
    s.slots_.clear();
    // One slot per curve, in the curves' order; AddState walks both lists in step.
    for (auto& c : s.clip->curves) s.slots_.push_back(pose_.Bind(gameObject(), c));
    s.boundClip_ = s.clip.get();
}

[[gnu::always_inline]] inline void Animation::AddState(AnimationState& s) {
    const AnimationClip& clip = *s.clip;
    // The curve count is compared too, as curves can be added to or removed from the same clip.
    if (s.boundClip_ != &clip || s.slots_.size() != clip.curves.size()) [[unlikely]]
        BindState(s);
    const float t = SampleTime(s), weight = s.weight;
    const int* slot = s.slots_.data();
    for (const CurveBinding& c : clip.curves) pose_.Add(*slot++, c.curve.Evaluate(t), weight);
}

// Applies the states as they stand: no time passes and no events fire.
void Animation::Sample() { ApplyPose(); }

void Animation::Advance(float dt) {
    Ref<Animation> self(this);
    // By index, since a handler may add states and so invalidate iterators; the states themselves
    // are held by pointer and don't move.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.enabled) continue;
        // Only events can have changed the list or destroyed this object, so the checks below are
        // skipped without them. `s` must not be used after this call.
        if (!StepState(s, dt)) continue;
        if (!self) return;  // an event destroyed the object
        if (i >= states_.size()) break;
    }
    ApplyPose();
    // Clamped states that reached their end stop after their last frame was applied; faded
    // states stop once their weight is gone.
    for (auto& s : states_) {
        if (!s->enabled) continue;
        WrapMode wrap = EffectiveWrap(*s);
        // At speed 1 a clip of length 1 ends once time reaches 1, at speed -1 once it falls to 0.
        // Looping states stop only by fading or by a call.
        bool ended = (wrap == WrapMode::Once || wrap == WrapMode::Default) &&
                     ((s->speed >= 0 && s->time >= s->length()) || (s->speed < 0 && s->time <= 0));
        bool faded = s->stopWhenFaded_ && s->weight <= 0;
        // A state that merely ended keeps its weight; being disabled already takes it out of the
        // pose.
        if (ended || faded) s->enabled = false, s->time = 0, s->weight = faded ? 0 : s->weight;
    }
}

std::string Animation::DebugState() const {
    std::string out;
    for (auto& s : states_)
        if (s->enabled) out += (out.empty() ? "playing " : ", ") + s->name;
    return out.empty() ? "stopped" : out;
}

void AnimationSystem::Install(Engine& engine) {
    // The hook holds a bare pointer to this system, which must therefore live as long as the
    // engine may run it.
    engine.AddPhaseHook(Phase::Animation, [this] { Advance(Time::deltaTime()); });
}

void AnimationSystem::Remove(Animation* a) {
    // Also drops entries whose animation has been destroyed in the meantime.
    std::erase_if(animations_, [a](const Ref<Animation>& r) { return !r || r.get() == a; });
}

}  // namespace eng
