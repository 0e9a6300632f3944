/*
 * Moves a target along a timeline between a start and an end key, through optional steps. Update
 * advances `autoTime`, which counts up in both directions; Move mirrors it for backward runs and
 * decides between placing, looping and ending. PutInTime then finds the segment, places the sub
 * movers and calls SetState, which subclasses override to blend something other than a transform.
 * Start has to run before playing, since it fills in the keys, the target and the run end.
 */
#include "objects/motion/Mover.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/motion/MoverTime.h"

namespace tomo {

TOMO_REGISTER(Mover::MoveStep, void, fields(time, position))

// By name, "Play" is the restart forward without arguments, as scenes bind it; "Stop" ends.
TOMO_DESCRIBE(Mover, eng::Behaviour) {
    using M = Mover;
    b.Field("setStartPos", &M::setStartPos);
    b.Field("startTime", &M::startTime);
    b.Field("moveSteps", &M::moveSteps);
    b.Field("setEndPos", &M::setEndPos);
    b.Field("endTime", &M::endTime);
    b.Field("moveTarget", &M::moveTarget);
    b.Field("startAtTime", &M::startAtTime);
    b.Field("autoMove", &M::autoMove);
    b.Field("moving", &M::moving);
    b.Field("position", &M::position);
    b.Field("scale", &M::scale);
    b.Field("rotation", &M::rotation);
    b.Field("loop", &M::loop);
    b.Field("destroyMoverOnEnd", &M::destroyMoverOnEnd);
    b.Field("destroyStartTarget", &M::destroyStartTarget);
    b.Field("destroyEndTarget", &M::destroyEndTarget);
    b.Field("speed", &M::speed);
    b.Field("randomStart", &M::randomStart);
    b.Field("subMovers", &M::subMovers);
    b.Field("relativePositions", &M::relativePositions);
    b.Field("completeTime", &M::completeTime);
    b.Field("reverseStartPos", &M::reverseStartPos);
    b.Field("resetOnEnable", &M::resetOnEnable);
    b.Field("forceStateWhenIdle", &M::forceStateWhenIdle);
    b.Field("acceleration", &M::acceleration);
    b.Field("startDelay", &M::startDelay);
    b.Field("lastPosition", &M::lastPosition);
    // Play and Stop are overloaded, so the cast picks the version without arguments.
    b.Method("Play", static_cast<void (M::*)()>(&M::Play));
    b.Method("PlayReverse", &M::PlayReverse);
    b.Method("Play_", &M::Play_);
    b.Method("PlayReverse_", &M::PlayReverse_);
    b.Method("Restart", &M::Restart);
    b.Method("Pause", &M::Pause);
    b.Method("Stop", static_cast<void (M::*)()>(&M::Stop));
    b.Method("Reset", &M::Reset);
    b.Method("Move", &M::Move);
    b.Method("PutInTime", &M::PutInTime);
    b.Method("SetPercent", &M::SetPercent);
    b.Method("PutOnEnd", &M::PutOnEnd);
    b.Method("SetTarget", &M::SetTarget);
}

namespace {

eng::Vector3 Lerp(eng::Vector3 a, eng::Vector3 b, float t) { return eng::Vector3::Lerp(a, b, t); }

void DestroyObjectOf(eng::Transform* t) {
    if (t) eng::Destroy(t->gameObject());
}

}  // namespace

// --- start-up and frames ---

eng::Transform* Mover::MakeMarker(const char* suffix) const {
    // Created beside the object under the same parent, so that its local values are in the same
    // space as the object's own.
    eng::SceneObject* marker = eng::SceneObject::Create(name() + suffix, gameObject()->parent());
    if (!marker) return nullptr;
    eng::Transform* t = marker->transform();
    t->SetPosition(transform()->position());
    return t;
}

void Mover::Start() {
    if (relativePositions) startPosition = MakeMarker("_startPosition");
    // Zero stands for "not set": the whole run then lasts until `endTime`.
    if (completeTime == 0) completeTime = endTime;
    if (setStartPos) {
        SetStart(setStartPos.get());
    } else if (!_startPos) {
        // Without a start key the object's present pose becomes one, so the run begins where the
        // object stands.
        if (eng::Transform* start = MakeMarker("_moverStart")) {
            start->SetLocalScale(transform()->lossyScale());
            start->SetLocalRotation(transform()->localRotation());
            SetStart(start);
        }
    }
    if (!_endPos || setEndPos) SetEnd(setEndPos.get());
    if (!moveTarget) moveTarget = transform();
    currentEnd = completeTime;
    // Saved before the speed is zeroed, because Update uses it as the limit of the acceleration.
    startSpeed = speed;
    if (acceleration > 0) speed = 0;
    delay = startDelay;
    // Subclass hook, called once keys and target are set and before an automatic Play.
    Initialize();
    if (autoMove) Play(true, false);
    initilized = true;
}

void Mover::OnEnable() {
    // An enabling before Start finds no keys set up yet, so only later ones reset.
    if (initilized && resetOnEnable) Reset();
}

void Mover::Update() {
    float dt = eng::Time::deltaTime();
    if (!moving) {
        if (forceStateWhenIdle) Move(autoTime);
        return;
    }
    if (delay > 0) {
        delay -= dt * speed;
        return;
    }
    // Acceleration 2 with a configured speed of 3 reaches full speed after 1.5 seconds; fmin keeps
    // the last step from overshooting.
    if (acceleration > 0 && speed < startSpeed) speed = std::fmin(speed + acceleration * dt, startSpeed);
    // Placed before the clock advances, so the first moving frame shows the exact start time.
    Move(autoTime);
    autoTime += dt * speed;
}

// --- playing ---

void Mover::Play(bool restart, bool reverseRun) {
    if (eng::Transform* target = moveTarget.get())
        if (auto* renderer = target->GetComponent<eng::Renderer>()) renderer->SetEnabled(true);
    if (restart)
        Restart();
    else if (reverseRun && !reverse)
        autoTime = completeTime - autoTime;
    moving = true;
    reverse = reverseRun;
}

void Mover::Play(float fromTime, float toTime) {
    bool backwards = fromTime > toTime;
    // Play(8, 2) with a complete time of 10 sets the clock to 2 and the run end to 8; mirrored by
    // Move, the run goes from 8 down to 2.
    autoTime = backwards ? completeTime - fromTime : fromTime;
    currentEnd = backwards ? completeTime - toTime : toTime;
    reverse = backwards;  // the times are already mirrored: the play must not turn them again
    Play(false, backwards);
}

void Mover::Restart() { autoTime = randomStart ? eng::Random::Range(0.0f, endTime) : startAtTime; }

// Returns the target to the start key. With `end` the end message and the destructions come first,
// as for a run that has finished by itself.
void Mover::Stop(bool end) {
    if (!initilized) return;
    moving = false;
    if (end) End();
    SetState(startPos(), startPos(), 0);
    autoTime = 0;
}

void Mover::Reset() {
    if (initilized) {
        moving = false;
        SetState(startPos(), startPos(), 0);
        autoTime = 0;
    }
    // Cleared before Move, which would otherwise mirror the time given to it.
    reverse = false;
    delay = startDelay;
    // For a whole run, a time equal to `completeTime` does not count as over, so this places the
    // target at its end without sending the end message.
    Move(reverseStartPos ? completeTime : 0);
    if (autoMove) Play(true, false);
}

void Mover::End() {
    moving = false;
    // Undoes the shortened end of a segment run, so the next Play covers the whole time again.
    currentEnd = completeTime;
    if (acceleration > 0) speed = 0;
    eng::SceneObject* receiver = messagesTarget ? messagesTarget.get() : gameObject();
    // Sent after the run state is cleared, so a receiver that calls Play here keeps its new run,
    // and before the key objects are destroyed.
    receiver->SendMessage("OnMoverEnd", this, false);
    if (destroyEndTarget) DestroyObjectOf(endPos());
    if (destroyStartTarget) DestroyObjectOf(startPos());
    if (destroyMoverOnEnd) eng::Destroy(this);
}

// --- placing in time ---

// A forward run ends past its run end; a backward one when the mirrored time reaches the time
// its run ends at (0 for a whole run, the asked time for a segment run).
bool Mover::IsOver(float t) const {
    if (loop) return t < 0 || t > completeTime;
    return reverse ? t <= completeTime - currentEnd : t > currentEnd;
}

// Where an ending run rests: a segment run at the time it was asked to end at; a whole run where
// the last frame put it (past the end, which the interpolation clamps).
float Mover::RestingTime(float t) const {
    // The exact comparison works because a whole run's end is assigned from `completeTime`. A
    // segment from 2 to 5 whose last frame lands on 5.03 rests at 5.
    if (currentEnd == completeTime) return t;
    return reverse ? std::fmax(t, completeTime - currentEnd) : std::fmin(t, currentEnd);
}

void Mover::Move(float time) {
    float t = reverse ? completeTime - time : time;
    // With a key missing nothing is placed and the run does not end either.
    if (!startPos() || !endPos()) return;
    if (!IsOver(t)) {
        PutInTime(t);
    } else if (loop) {
        autoTime = mover_time::LoopTime(startTime, autoTime, endTime, currentEnd);
        PutInTime(autoTime);
    } else {
        // Leaves the clock ready for a play in the other direction without restart: 0 after a
        // backward run, and after a forward one the run end, which Play mirrors (10 of 10 becomes
        // 0).
        if (reverseReset) autoTime = reverse ? 0 : currentEnd;
        PutInTime(RestingTime(t));
        End();
    }
}

Mover::Segment Mover::SegmentAt(float time) const {
    Segment s{startTime, endTime, startPos(), endPos()};
    // Steps must be listed by rising time, since the search stops at the first one not yet passed.
    // With steps at 2 and 5 in a run from 0 to 8, time 3 gives the segment 2 to 5, time 6 gives 5
    // to 8, and exactly 2 still belongs to 0 to 2.
    for (const MoveStep& step : moveSteps) {
        if (step.time < time) {
            s.beginTime = step.time;
            s.begin = step.position.get();
        } else {
            s.endTime = step.time;
            s.end = step.position.get();
            break;
        }
    }
    return s;
}

void Mover::PutInTime(float time) {
    // NaN compares false in the tests of IsOver, so it can get this far and would spread into the
    // transform.
    if (std::isnan(time)) time = 0;
    Segment s = SegmentAt(time);
    lastPosition = time;
    // Sub movers come back here through SetPercent; the flag stops movers that list each other
    // from recursing without end.
    if (!placing_) {
        placing_ = true;
        // Passed as a share of the run, so lengths may differ: halfway through 6 seconds puts a
        // sub mover with a run end of 4 at 2.
        float fraction = mover_time::Fraction(lastPosition, currentEnd);
        for (const eng::Ref<Mover>& sub : subMovers)
            if (Mover* m = sub.get()) m->SetPercent(fraction);
        placing_ = false;
    }
    SetState(s.begin, s.end, mover_time::Fraction(time - s.beginTime, s.endTime - s.beginTime));
}

void Mover::SetPercent(float p) {
    // Moves the clock as well, so a running mover carries on from the new place.
    autoTime = currentEnd * p;
    PutInTime(autoTime);
    lastPosition = autoTime;
}

float Mover::CurrentPercent() {
    if (std::isnan(lastPosition)) lastPosition = 0;
    return mover_time::Fraction(lastPosition, currentEnd);
}

// --- key transforms and the state between them ---

void Mover::SetStart(eng::Transform* t) {
    eng::Transform* old = startPos();
    // Setting the same key again must not destroy it, hence the comparison with `t`.
    if (old && old != t && destroyStartTarget) DestroyObjectOf(old);
    setStartPos = t;
    _startPos = t;
}

void Mover::SetEnd(eng::Transform* t) {
    eng::Transform* old = endPos();
    if (old && old != t && destroyEndTarget) DestroyObjectOf(old);
    setEndPos = t;
    _endPos = t;
}

void Mover::ApplyPosition(eng::Transform& target, eng::Transform& start, eng::Transform& end, float prop) {
    if (!relativePositions) {
        // World positions, so the keys may sit under other parents than the target.
        target.SetPosition(Lerp(start.position(), end.position(), prop));
        return;
    }
    const eng::Transform* origin = startPosition.get();
    eng::Vector3 offset = origin ? origin->localPosition() : eng::Vector3::zero;
    // The marker's place is added to both keys: at local x 5, keys at 0 and 2 move the target from
    // 5 to 7.
    target.SetLocalPosition(Lerp(start.localPosition() + offset, end.localPosition() + offset, prop));
}

void Mover::SetState(eng::Transform* start, eng::Transform* end, float prop) {
    eng::Transform* target = moveTarget.get();
    // Also covers keys or a target that are already gone.
    if (!start || !end || !target) return;
    if (position) ApplyPosition(*target, *start, *end, prop);
    if (rotation) target->SetLocalRotation(eng::Quaternion::Lerp(start->localRotation(), end->localRotation(), prop));
    if (scale) target->SetLocalScale(Lerp(start->localScale(), end->localScale(), prop));
}

}  // namespace tomo
