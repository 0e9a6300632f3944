#pragma once
// The legacy clip player: named states over clips, played, cross-faded and blended by weight,
// advanced once a frame in the Phase::Animation hook by the frame's scaled time.
//
// Times: a state's `time` keeps growing while it plays (a looping state at 2.5 s of a 1 s clip
// has normalizedTime 2.5); the sampled time wraps by the state's wrap mode. Once (= Clamp) and
// Default stop the state when it reaches its end, after applying the last frame; ClampForever
// holds the last frame and keeps playing; Loop repeats; PingPong goes back and forth.
// Events fire once each time the played time passes them (an event at 0 fires when the state
// starts), in time order, as named messages to the animated object. A state fires its clip's
// events and its own (AddEvent): clips are shared by every object playing them, so an event
// meant for one object goes on its state; at the same time the clip's events come first.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PropertyPose.h"
#include "engine/core/objects/Component.h"

namespace eng {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

class AnimationState {
public:
    std::shared_ptr<AnimationClip> clip;
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;
    int layer = 0;

    float length() const { return clip ? clip->length() : 0; }
    float frameRate() const { return clip ? clip->frameRate : 60; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void SetNormalizedTime(float t) { time = t * length(); }
    float normalizedSpeed() const { return length() > 0 ? speed / length() : 0; }

    // Events of this state only, fired like the clip's (the clip and its other users are
    // untouched). Kept in time order, an event added after those of the same time.
    void AddEvent(AnimationEvent e);
    // Removes this state's events calling `functionName` at exactly `time`; returns how many.
    int RemoveEvent(std::string_view functionName, float time);
    void ClearEvents() { events_.clear(); }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    friend class Animation;
    float targetWeight_ = 0;
    float fadeRate_ = 0;          // weight per second, 0 when not fading
    bool stopWhenFaded_ = false;
    bool fresh_ = true;           // no time has played since it started
    const AnimationClip* boundClip_ = nullptr;
    std::vector<int> slots_;      // pose slot per curve
    std::vector<AnimationEvent> events_;

public:
    std::string name;  // after what every frame reads, which then shares fewer cache lines
};

class Animation : public Behaviour {
    TOMO_COMPONENT(Animation)

private:
    // First, next to the base's flags: what every frame reads shares their cache lines.
    std::vector<std::unique_ptr<AnimationState>> states_;
    PropertyPose pose_;

public:
    std::shared_ptr<AnimationClip> clip;                 // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;   // states made on first use
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // States in the order they were added; null for an unknown name.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    AnimationState* GetStateAt(int index);

    bool Play();  // the default clip
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void Blend(std::string_view name, float targetWeight = 1, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Applies the states' current times now.
    void Sample();
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // One frame: times, fades, events, then the blended pose.
    void Advance(float dt);
    std::string DebugState() const override;

    // Reachable by name (messages, event bindings).
    void PlayClip(std::string name) { Play(name); }
    void CrossFadeClip(std::string name) { CrossFade(name); }
    void StopAll() { Stop(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureStates();
    bool StepState(AnimationState& s, float dt);
    void FireEvents(AnimationState& s, float from, float to, bool starting);
    float SampleTime(const AnimationState& s) const;
    WrapMode EffectiveWrap(const AnimationState& s) const;
    void ApplyPose();
    void AddState(AnimationState& s);
    void BindState(AnimationState& s);
};

}  // namespace eng
