#pragma once
// The generic tween: carries a target from a start transform to an end transform, optionally
// through timed key steps, in position, rotation and scale; forwards or backwards, once or in a
// loop, after a start delay, with an optional speed ramp. Sub-movers follow at the same fraction.
// At the end of a run that does not loop, "OnMoverEnd" goes to the message target with the mover.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"

namespace tomo {

class Mover : public eng::Behaviour {
    TOMO_COMPONENT(Mover)

    struct MoveStep {
        TOMO_RECORD(MoveStep)
        float time = 0;
        eng::Ref<eng::Transform> position;
    };

    eng::Ref<eng::Transform> setStartPos;
    float startTime = 0;
    std::vector<MoveStep> moveSteps;  // in increasing time
    eng::Ref<eng::Transform> setEndPos;
    float endTime = 0;  // also the loop's length and the bound of a random start
    eng::Ref<eng::Transform> moveTarget;
    float startAtTime = 0;
    bool autoMove = false;
    bool moving = false;
    bool position = true;
    bool scale = false;
    bool rotation = false;
    bool loop = false;
    bool destroyMoverOnEnd = false;
    bool destroyStartTarget = false;
    bool destroyEndTarget = false;
    float speed = 1;  // tween seconds per real second; may be negative
    bool randomStart = false;
    std::vector<eng::Ref<Mover>> subMovers;
    bool relativePositions = false;
    float completeTime = 0;  // the full span; endTime when left at 0
    bool reverseStartPos = false;
    bool resetOnEnable = true;
    bool forceStateWhenIdle = false;
    float acceleration = 0;
    float startDelay = 0;
    float lastPosition = 0;
    // Receiver of "OnMoverEnd"; the mover's own object when empty.
    eng::Ref<eng::SceneObject> messagesTarget;

    void Play() { Play(true, false); }
    void PlayReverse() { Play(true, true); }
    void Play_() { Play(false, false); }
    void PlayReverse_() { Play(false, true); }
    void Play(bool restart, bool reverse);
    // Runs from one time to another; backwards when `fromTime` is the later one.
    void Play(float fromTime, float toTime);
    void Restart();
    void Pause() { moving = false; }
    void Stop() { Stop(true); }
    void Stop(bool end);
    void Reset();
    void Move(float time);
    void PutInTime(float time);
    void SetPercent(float p);
    float CurrentPercent();
    void PutOnEnd() { PutInTime(currentEnd); }
    void SetTarget(eng::SceneObject* target) { messagesTarget = target; }

    bool IsPlaying() const { return moving || forceStateWhenIdle; }
    bool IsReverse() const { return reverse; }
    void Reverse(bool r) { reverse = r; }
    float AutoTime() const { return autoTime; }

    // The current key transforms. Setting one destroys the object of the one it replaces when
    // the matching destroy flag is set.
    eng::Transform* startPos() const { return _startPos.get(); }
    eng::Transform* endPos() const { return _endPos.get(); }
    void SetStartPos(eng::Transform* t) { SetStart(t); }
    void SetEndPos(eng::Transform* t) { SetEnd(t); }
    void SetStart(eng::Transform* t);
    void SetEnd(eng::Transform* t);

    // Called once at start-up, before an automatic play.
    virtual void Initialize() {}
    // Applies the state between two key transforms at fraction `prop` (clamped to [0, 1]).
    virtual void SetState(eng::Transform* start, eng::Transform* end, float prop);

    bool initialized() const { return initilized; }
    float currentRunEnd() const { return currentEnd; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

    bool reverseReset = true;  // at a run's end, set the time ready for a run the other way

private:
    struct Segment {
        float beginTime, endTime;
        eng::Transform *begin, *end;
    };
    Segment SegmentAt(float time) const;
    bool IsOver(float t) const;
    float RestingTime(float t) const;
    void End();
    void ApplyPosition(eng::Transform& target, eng::Transform& start, eng::Transform& end, float prop);
    eng::Transform* MakeMarker(const char* suffix) const;

    eng::Ref<eng::Transform> _startPos;
    eng::Ref<eng::Transform> _endPos;
    bool initilized = false;
    float startSpeed = 1;
    float autoTime = 0;
    bool reverse = false;
    eng::Ref<eng::Transform> startPosition;
    float currentEnd = 0;
    float delay = 0;
    bool placing_ = false;  // guards against a sub-mover list that leads back to this mover
};

}  // namespace tomo
