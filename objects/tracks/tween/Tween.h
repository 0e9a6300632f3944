#pragma once
// The common base of the property tracks. A track follows an animation timeline: every physics
// step it finds the first of its marks that holds at the timeline's current frame and applies it
// at the position of the frame within the mark (Calculate); when no mark holds any more it puts
// the property in its rest state (Idle). Marks may repeat as a block over a range of frames.
//
// Each track keeps its own position on its timeline, so tracks on different timelines never see
// each other's values.
#include <string_view>
#include <vector>

#include "engine/core/objects/Component.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/tracks/tween/TweenMark.h"
#include "objects/tracks/tween/TweenMath.h"

namespace tomo {

class Tween : public eng::Behaviour {
    TOMO_COMPONENT(Tween)

    // The timeline followed; found on this object or its nearest ancestor when empty at start.
    eng::Ref<AnimatorControl> animatorControl;
    // The block of marks repeats every (last end - first start) frames from loopFrom until
    // loopTo; no repetition unless loopFrom < loopTo.
    float loopFrom = 0;
    float loopTo = 0;
    // Apply marks only while the timeline plays.
    bool onlyWhenPlaying = false;

    // The position of the track within its current mark, 0 to 1; 0 without one.
    float GetDeviation() const;
    // The frame less the latest restart time at or before it.
    float ClampTime(float frame) const;
    float GetTotalNumberOfFrames() const { return totalFrames_; }
    // The mark applied last (it stays current while no mark holds); null before any.
    const TweenMark* currentMark() const;
    const TrackPosition& position() const { return position_; }

    // One physics step on these readings of the timeline.
    void Follow(const TimelineReading& reading);

protected:
    // Applies the current mark at the current deviation.
    virtual void Calculate() = 0;
    // The rest state once no mark holds, with the last mark still current.
    virtual void Idle() = 0;
    // The track's own preparation before the common start; false stops the track from starting.
    virtual bool Prepare() { return true; }
    // What the track does once the common start is done.
    virtual void Started() {}

    virtual int markCount() const = 0;
    virtual const TweenMark& markAt(int index) const = 0;
    virtual TweenMark& markAt(int index) = 0;
    // The index of the first mark that holds at the current position; -1 for none.
    virtual int FindMark(std::string_view partName) const = 0;

    int currentIndex() const { return currentMark_; }
    // GetDeviation for a mark known to be current.
    float DeviationOf(const TweenMark& mark) const { return tween::Deviation(mark, position_, totalFrames_); }

    // Restart frames: the frames a step works with count from the latest one.
    void SetRestartTimes(std::vector<float> frames) { restartTimes_ = std::move(frames); }

    void Start() override;
    void FixedUpdate() override;

private:
    void Begin();
    void Repeat(float frame);

    int currentMark_ = -1;
    float totalFrames_ = 0;
    std::vector<float> restartTimes_;
    TrackPosition position_;
    float loopSize_ = 0;
    float offset_ = 0;
};

// A track with its own typed marks.
template <class Mark>
class TweenOf : public Tween {
public:
    std::vector<Mark> marks;

protected:
    int markCount() const override { return static_cast<int>(marks.size()); }
    const TweenMark& markAt(int index) const override { return marks[static_cast<size_t>(index)]; }
    TweenMark& markAt(int index) override { return marks[static_cast<size_t>(index)]; }
    int FindMark(std::string_view partName) const override {
        for (size_t i = 0; i < marks.size(); ++i)
            if (tween::Holds(marks[i], position(), partName, GetTotalNumberOfFrames())) return static_cast<int>(i);
        return -1;
    }
    // The current mark as this track's own mark.
    const Mark* mark() const {
        int i = currentIndex();
        return i >= 0 && static_cast<size_t>(i) < marks.size() ? &marks[static_cast<size_t>(i)] : nullptr;
    }
};

}  // namespace tomo
