/*
 * Runs the clips of one animation component as a single timeline of parts. Initialize fills the
 * part list and leaves everything stopped; stepping, seeking and resuming then go through
 * PlayAnimationPart, which sets the end event, starts the clip and its auxiliaries, and resumes a
 * paused timeline. The end event leads back to DoneAnimatingPart. While this timeline plays,
 * Update seeks its dependents to the same fraction, and Chain guards every walk down them against
 * loops.
 */
#include "objects/animation/AnimatorControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AnimatorControl, eng::Behaviour, fields(defaultAnimationSpeed, dependent, fadeTime),
              methods(Play, Pause, Unpause, DelayedPause, Stop, ForwardAnimation, RewindAnimation,
                      StartNextAnimationPart, PlayAnimationPart, PlayWholeAnimationFromPart,
                      PlayAnimationAtNormalizedTime, SetAnimationVelocity, Reload, DoneAnimatingPart))

namespace {

constexpr const char* kAuxiliaryMarker = "VarekAux";
// Must match the method name registered above, since the clip event carries its handler as a name.
constexpr const char* kEndEventHandler = "DoneAnimatingPart";
constexpr float kDelayedPauseSeconds = 0.03f;
// The ceiling stays below 1 so that a seek to the end still lands inside the last part: with parts
// of 2 s and 3 s it gives 4.9995 s, which is 2.9995 s into the second.
constexpr float kSeekFloor = 0.001f, kSeekCeiling = 0.9999f, kSinglePartStep = 0.01f;

bool IsAuxiliary(const std::string& stateName) { return stateName.find(kAuxiliaryMarker) != std::string::npos; }

bool IsAuxiliaryOf(const std::string& stateName, const std::string& part) {
    return stateName.starts_with(part) && IsAuxiliary(stateName);
}

// Fractions past either end fall just inside the timeline; NaN counts as 0.
float ClampSeek(float fraction) {
    if (fraction >= 1) return kSeekCeiling;
    // Written as a negation because comparisons with NaN are false, which sends NaN to the floor
    // as well.
    if (!(fraction > 0)) return kSeekFloor;
    return fraction;
}

template <class Fn> void ForEachState(eng::Animation* animation, Fn fn) {
    if (!animation) return;
    for (int i = 0; i < animation->GetClipCount(); ++i) fn(*animation->GetStateAt(i));
}

}  // namespace

AnimatorControl* AnimatorControl::FindControler(eng::Transform* target) {
    for (eng::SceneObject* o = target ? target->gameObject() : nullptr; o; o = o->parent())
        if (auto* control = o->GetComponent<AnimatorControl>()) return control;
    return nullptr;
}

void AnimatorControl::Awake() { EnsureInitialized(); }

// Lets methods be called on a timeline before its Awake has run; the flag keeps a later Awake from
// initialising again and stopping what plays.
void AnimatorControl::EnsureInitialized() {
    if (!initialized) Initialize();
}

eng::Animation* AnimatorControl::animation() const { return GetComponent<eng::Animation>(); }

eng::AnimationState* AnimatorControl::State(const std::string& name) const {
    eng::Animation* a = animation();
    return a ? a->GetState(name) : nullptr;
}

float AnimatorControl::PartLength(const std::string& name) const {
    eng::AnimationState* s = State(name);
    return s ? s->length() : 0;
}

void AnimatorControl::Initialize() {
    initialized = true;
    eng::Animation* a = animation();
    if (a) {
        // The component makes its states when it wakes; one listed after this one has not yet.
        for (const auto& clip : a->clips)
            if (clip && !a->GetState(clip->name)) a->AddClip(clip, clip->name);
        if (a->clip && !a->GetState(a->clip->name)) a->AddClip(a->clip, a->clip->name);
    }
    animationClips.clear();
    ForEachState(a, [&](eng::AnimationState& s) {
        if (!IsAuxiliary(s.name)) animationClips.push_back(s.name);
    });
    SetAnimationVelocity(1);
    if (a) {
        a->playAutomatically = false;
        a->Stop();
    }
    paused = true;
}

void AnimatorControl::Play() {
    EnsureInitialized();
    SetAnimationVelocity(animationSpeed);
    // Cleared before a part is started: PlayAnimationPart calls Play while paused, and the two
    // could otherwise keep calling each other if the component still reports nothing playing.
    paused = false;
    eng::Animation* a = animation();
    if (!a || !a->isPlaying()) StartNextAnimationPart();
}

void AnimatorControl::PauseSelf() {
    EnsureInitialized();
    // Speed 0 keeps each clip at its time. `animationSpeed` is left alone, so Play and Unpause can
    // restore it.
    ForEachState(animation(), [](eng::AnimationState& s) { s.speed = 0; });
    paused = true;
}

void AnimatorControl::Pause() {
    for (AnimatorControl* c : Chain()) c->PauseSelf();
}

void AnimatorControl::Unpause() {
    paused = false;
    SetAnimationVelocity(animationSpeed);
}

// Only arms a countdown that Update runs down: at 60 frames per second, 0.03 s is used up on the
// second frame.
void AnimatorControl::DelayedPause() { delayedPauseTime = kDelayedPauseSeconds; }

void AnimatorControl::StopSelf() {
    EnsureInitialized();
    if (eng::Animation* a = animation()) a->Stop();
}

// The current part stays remembered, so a later Play goes on to the part after it unless Reload
// has cleared it.
void AnimatorControl::Stop() {
    for (AnimatorControl* c : Chain()) c->StopSelf();
    playingWhole = false;
}

std::string AnimatorControl::NeighbourPart(int step) const {
    if (animationClips.empty()) return {};
    auto count = static_cast<long>(animationClips.size());
    if (animationPlaying.empty()) return step > 0 ? animationClips.front() : animationClips.back();
    auto at = std::find(animationClips.begin(), animationClips.end(), animationPlaying);
    // A current name that is not a part, such as an auxiliary state played directly, has no
    // neighbours and is returned as it is.
    if (at == animationClips.end()) return animationPlaying;
    // Adding the count keeps a backward step from going negative: with three parts, index 0 and
    // step -1 give 2, while index 2 and step +1 give 0.
    long index = ((at - animationClips.begin()) + step + count) % count;
    return animationClips[static_cast<size_t>(index)];
}

void AnimatorControl::ForwardAnimation() {
    EnsureInitialized();
    // A single part is its own neighbour, so it is first moved to 1% of the timeline, dependents
    // included, and then started again.
    if (animationClips.size() == 1) PlayAnimationAtNormalizedTime(kSinglePartStep);
    StartNextAnimationPart();
}

void AnimatorControl::RewindAnimation() {
    EnsureInitialized();
    if (animationClips.empty()) return;
    if (animationClips.size() == 1) PlayAnimationAtNormalizedTime(kSinglePartStep);
    PlayAnimationPart(NeighbourPart(-1));
}

void AnimatorControl::StartNextAnimationPart() {
    EnsureInitialized();
    if (animationClips.empty()) return;
    PlayAnimationPart(NeighbourPart(+1));
}

eng::AnimationEvent AnimatorControl::GetEndAnimationEvent(float time) {
    eng::AnimationEvent e;
    e.time = time;
    e.functionName = kEndEventHandler;
    return e;
}

void AnimatorControl::SetEndEvent(eng::AnimationState& state) {
    // On the state, not the clip: a clip is shared by every object playing it. An earlier
    // start's event is replaced, so one end event per part fires once at its end.
    std::vector<float> earlier;
    // The times are gathered first, so that no event is removed while the list is being walked.
    for (const eng::AnimationEvent& e : state.events())
        if (e.functionName == kEndEventHandler) earlier.push_back(e.time);
    for (float time : earlier) state.RemoveEvent(kEndEventHandler, time);
    // With a 2 s clip and a fade of 0.3 s the event comes at 1.7 s, leaving the next part room to
    // fade in before this one ends.
    state.AddEvent(GetEndAnimationEvent(state.length() - fadeTime));
}

void AnimatorControl::StartAuxiliaryClips(const std::string& part) {
    eng::Animation* a = animation();
    std::vector<std::string> names;
    ForEachState(a, [&](eng::AnimationState& s) {
        if (IsAuxiliaryOf(s.name, part)) names.push_back(s.name);
    });
    for (const auto& n : names) a->Blend(n);
}

void AnimatorControl::PlayAnimationPart(std::string name) {
    EnsureInitialized();
    if (eng::AnimationState* s = State(name)) SetEndEvent(*s);
    animationPlaying = name;
    if (eng::Animation* a = animation()) {
        if (fadeTime > 0)
            a->CrossFade(name, fadeTime);
        else
            a->Play(name, eng::PlayMode::StopAll);
        // Comes after the part's own start, because StopAll would stop auxiliaries already
        // blending.
        StartAuxiliaryClips(name);
    }
    if (paused) Play();
    playingWhole = false;
}

void AnimatorControl::PlayWholeAnimationFromPart(std::string name) {
    PlayAnimationPart(std::move(name));
    // Set after the call, since PlayAnimationPart clears the flag.
    playingWhole = true;
}

eng::WrapMode AnimatorControl::CurrentWrap() const {
    eng::AnimationState* s = State(animationPlaying);
    if (!s) return eng::WrapMode::Default;
    eng::WrapMode wrap = s->wrapMode;
    if (wrap == eng::WrapMode::Default && s->clip) wrap = s->clip->wrapMode;
    // A state was found above, so the component exists here.
    if (wrap == eng::WrapMode::Default) wrap = animation()->wrapMode;
    return wrap;
}

bool AnimatorControl::CurrentPartLoops() const {
    eng::WrapMode wrap = CurrentWrap();
    return wrap == eng::WrapMode::Loop || wrap == eng::WrapMode::PingPong;
}

void AnimatorControl::DoneAnimatingPart() {
    // Recorded for GetCurrentAnimationTime, which needs it to tell a finished part from one that
    // has not begun.
    justFinishedPlaying = animationPlaying;
    if (!CurrentPartLoops()) {
        paused = true;
        if (dependent) dependent->Pause();
    }
    if (playingWhole) StartNextAnimationPart();
}

void AnimatorControl::SeekAuxiliaryClips(const std::string& part, float time) {
    ForEachState(animation(), [&](eng::AnimationState& s) {
        if (IsAuxiliaryOf(s.name, part)) s.time = time;
    });
}

// Walks the parts, taking off each length until the time left falls inside one. With parts of 2 s
// and 3 s, fraction 0.6 is 3 s: the first part does not reach it, so the second is started at 1 s.
// Starting the part also resumes a paused timeline.
bool AnimatorControl::SeekSelf(float fraction) {
    EnsureInitialized();
    float t = ClampSeek(fraction) * GetTotalAnimationTime();
    for (const std::string& part : animationClips) {
        float length = PartLength(part);
        if (length > t) {
            PlayAnimationPart(part);
            if (eng::AnimationState* s = State(part)) s->time = t;
            SeekAuxiliaryClips(part, t);
            return true;
        }
        t -= length;
    }
    if (animationClips.empty()) return false;
    // Only auxiliary clips make the total longer than the parts: the rest goes to the first part.
    const std::string first = animationClips.front();
    PlayAnimationPart(first);
    if (eng::AnimationState* s = State(first)) s->time = t;
    // The time fell in no part, so the dependents do not follow this seek.
    return false;
}

void AnimatorControl::PlayAnimationAtNormalizedTime(float time) { FollowDown(Chain(), 0, time); }

void AnimatorControl::FollowDown(const std::vector<AnimatorControl*>& chain, size_t from, float fraction) {
    for (size_t i = from; i < chain.size(); ++i) {
        if (!chain[i]->SeekSelf(fraction)) return;
        // Read back rather than passed on, so that the next timeline follows where this one really
        // landed, after clamping.
        fraction = chain[i]->CurrentFraction();
    }
}

std::vector<AnimatorControl*> AnimatorControl::Chain() {
    std::vector<AnimatorControl*> chain{this};
    for (AnimatorControl* next = dependent.get(); next; next = next->dependent.get()) {
        // Without this test two timelines that depend on each other would keep the loop running
        // for ever. The flag limits the warning to one, as Update may build the chain on every
        // frame.
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
            if (!cycleReported_)
                eng::Log::Warning("AnimatorControl on " + gameObject()->name + ": the dependent chain returns to " +
                                  next->gameObject()->name + "; it is cut there");
            cycleReported_ = true;
            break;
        }
        chain.push_back(next);
    }
    return chain;
}

void AnimatorControl::SetAnimationVelocity(float velocity) {
    // Remembered as the speed to restore after a pause. The base factor is applied on top:
    // velocity 2 with a base of 0.5 runs the clips at speed 1.
    animationSpeed = velocity;
    ForEachState(animation(), [&](eng::AnimationState& s) { s.speed = animationSpeed * defaultAnimationSpeed; });
}

float AnimatorControl::GetAnimationVelocity() {
    eng::Animation* a = animation();
    eng::AnimationState* first = a ? a->GetStateAt(0) : nullptr;
    if (!first) return 1;
    // A base speed of 0 holds every clip still.
    if (defaultAnimationSpeed == 0) return 0;
    // The first state stands for all of them, as speeds are set on every state together; after
    // Pause this gives 0.
    return first->speed / defaultAnimationSpeed;
}

// Adds the lengths of the parts before the current one to the time within it: 1 s into the second
// part, after a first of 2 s, gives 3 s.
float AnimatorControl::GetCurrentAnimationTime() {
    if (animationPlaying.empty()) return 0;
    float sum = 0;
    for (const std::string& part : animationClips) {
        if (part == animationPlaying) break;
        sum += PartLength(part);
    }
    eng::AnimationState* s = State(animationPlaying);
    float length = s ? s->length() : 0;
    if (!s || length <= 0) return sum;
    // Time 0 can mean not yet begun or already ended; a part recorded as finished counts with its
    // full length.
    if (s->time == 0) return animationPlaying == justFinishedPlaying ? sum + length : sum;
    float within = std::fmod(s->time, length);
    // A looping clip's time runs on past its length, and every odd ping-pong pass runs backwards:
    // at 4 s in a 3 s clip the remainder is 1 s, so the position is 2 s.
    bool backwards = CurrentWrap() == eng::WrapMode::PingPong && static_cast<long>(s->normalizedTime()) % 2 != 0;
    return backwards ? sum + (length - within) : sum + within;
}

float AnimatorControl::GetTotalAnimationTime() {
    float total = 0;
    ForEachState(animation(), [&](eng::AnimationState& s) { total += s.length(); });
    return total;
}

int AnimatorControl::GetTotalAnimationFrames() {
    EnsureInitialized();
    if (animationClips.empty()) return 1;
    int frames = 0;
    for (const std::string& part : animationClips)
        if (eng::AnimationState* s = State(part)) frames += static_cast<int>(s->frameRate() * s->length());
    return frames;
}

float AnimatorControl::GetCurrentAnimationFrame() {
    float total = GetTotalAnimationTime();
    if (total <= 0) return 0;
    // Scales by time, so the result may be fractional: 3 s into a 5 s timeline of 150 frames is
    // frame 90.
    return GetCurrentAnimationTime() * static_cast<float>(GetTotalAnimationFrames()) / total;
}

float AnimatorControl::CurrentFraction() {
    float total = GetTotalAnimationTime();
    return total > 0 ? GetCurrentAnimationTime() / total : 0;
}

eng::AnimationState* AnimatorControl::currentAnimation() {
    return animationPlaying.empty() ? nullptr : State(animationPlaying);
}

void AnimatorControl::Update() {
    eng::Animation* a = animation();
    // Starts at index 1, because seeking this timeline too would restart its own part on each
    // frame.
    if (dependent && !paused && a && a->isPlaying()) FollowDown(Chain(), 1, CurrentFraction());
    if (delayedPauseTime > 0) {
        delayedPauseTime -= eng::Time::deltaTime();
        // The countdown then stays at or below zero, so the pause happens once for each
        // DelayedPause.
        if (delayedPauseTime <= 0) Pause();
    }
}

const std::vector<std::string>& AnimatorControl::GetParts() {
    if (!initialized) Initialize();
    return animationClips;
}

}  // namespace tomo
