#pragma once
// A model's animation timeline. The clip states of the legacy animation component on the same
// object, in the component's order, are the timeline's parts; states whose names contain
// "VarekAux" are auxiliary clips that play and seek along with the part their name starts with.
// The timeline plays, pauses, seeks and steps through its parts, raises an end-of-part event from
// a clip event, and can drag a second timeline (its dependent) along by fraction of the timeline.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/WrapMode.h"

namespace eng {
class Animation;
class AnimationState;
struct AnimationEvent;
class Transform;
}  // namespace eng

namespace tomo {

class AnimatorControl : public eng::Behaviour {
    TOMO_COMPONENT(AnimatorControl)

    // Base speed factor of every clip state.
    float defaultAnimationSpeed = 1;
    // A timeline that follows this one by fraction of the timeline.
    eng::Ref<AnimatorControl> dependent;
    // Seconds of cross-fade when a part starts; the end event comes this much before the clip's end.
    float fadeTime = 0;

    // The first timeline on the target's object or, failing that, on its ancestors.
    static AnimatorControl* FindControler(eng::Transform* target);

    // Restores the clip speeds and resumes; starts the next part when nothing plays.
    void Play();
    // Halts every clip (speed 0), then the dependents down the chain.
    void Pause();
    // Resumes this timeline only.
    void Unpause();
    // Pauses in 0.03 s, to show a new position and halt again.
    void DelayedPause();
    // Stops every clip here and down the dependent chain; ends whole-animation mode.
    void Stop();
    void ForwardAnimation();
    void RewindAnimation();
    void StartNextAnimationPart();
    void PlayAnimationPart(std::string name);
    // Plays the part, and when it ends, the next one.
    void PlayWholeAnimationFromPart(std::string name);
    // Seeks the timeline to a fraction of its total time (clamped to [0.001, 0.9999]).
    void PlayAnimationAtNormalizedTime(float time);
    // Speed relative to the base, applied to every clip state.
    void SetAnimationVelocity(float velocity);
    float GetAnimationVelocity();

    // Seconds from the start of the first part.
    float GetCurrentAnimationTime();
    // The lengths of all clip states, auxiliary clips included.
    float GetTotalAnimationTime();
    // Frames of the parts (each part's frame rate x length, truncated); 1 with no parts.
    int GetTotalAnimationFrames();
    float GetCurrentAnimationFrame();

    const std::string& GetAnimationPlaying() const { return animationPlaying; }
    // The current part's clip state; none when no part is current.
    eng::AnimationState* currentAnimation();
    bool IsPlaying() const { return !paused; }
    // Whole-animation mode: the end of the current part starts the next one.
    bool IsPlayingWhole() const { return playingWhole; }
    // The part names in timeline order (initialises first).
    const std::vector<std::string>& GetParts();
    // Forgets the current part: the next start begins with the first part.
    void Reload() { animationPlaying.clear(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Initialize();
    void EnsureInitialized();
    // The end-of-part handler, called by the current part's end event.
    void DoneAnimatingPart();
    eng::AnimationEvent GetEndAnimationEvent(float time);
    // Puts the part's single end event on its state.
    void SetEndEvent(eng::AnimationState& state);

    eng::Animation* animation() const;
    eng::AnimationState* State(const std::string& name) const;
    float PartLength(const std::string& name) const;
    // The current part's wrap mode as the component plays it (state, else clip, else component).
    eng::WrapMode CurrentWrap() const;
    bool CurrentPartLoops() const;
    // The part `step` places before (-1) or after (+1) the current one, wrapping; empty with no parts.
    std::string NeighbourPart(int step) const;
    void StartAuxiliaryClips(const std::string& part);
    void SeekAuxiliaryClips(const std::string& part, float time);
    // Seeks this timeline alone; true when the dependent should follow.
    bool SeekSelf(float fraction);
    // The current time over the total time, 0 when the total is 0.
    float CurrentFraction();
    void PauseSelf();
    void StopSelf();
    // This timeline and its dependents in order, cut before one that is already in the chain.
    std::vector<AnimatorControl*> Chain();
    // Seeks chain[from], chain[from + 1], ... each to the fraction of the one before.
    static void FollowDown(const std::vector<AnimatorControl*>& chain, size_t from, float fraction);

    bool paused = true;
    std::string animationPlaying;
    float animationSpeed = 1;
    std::vector<std::string> animationClips;
    bool playingWhole = false;
    bool initialized = false;
    float delayedPauseTime = -1;
    std::string justFinishedPlaying;
    bool cycleReported_ = false;
};

}  // namespace tomo
