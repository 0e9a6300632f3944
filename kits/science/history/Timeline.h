#pragma once
// A time window (start, end) with a focus point inside it, over a range [minTime, maxTime] to
// which slider proportions (0 to 1) refer. Every change of the window is told at once to the
// tokens of `tokens`, in list order; the tokens of `fixedUpdates` hear at most one window per
// frame, the last one, after a frame in which it changed.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "kits/science/history/TimeToken.h"

namespace tomo {

class Timeline : public eng::Behaviour {
    TOMO_COMPONENT(Timeline)

    // Empty on creation: filled with the active tokens of its object and its descendants.
    std::vector<eng::Ref<TimeToken>> tokens;
    std::vector<eng::Ref<TimeToken>> fixedUpdates;
    float startWindow = 0;
    float endWindow = 0;
    float focusPoint = 0;
    float minTime = 0;
    float maxTime = 0;

    // The one place where the window changes: nothing when the three values are the current
    // ones; an inverted window collapses onto the end that was moved last (see SetStart, SetEnd);
    // the focus is clamped into the window; then every token is told.
    void SetWindow(float start, float end, float focus);
    // The window with its focus in the middle. The flag only marks the slider-bound form and has
    // no effect; it has its own name so that whole numbers do not pick the three-value form.
    void SetWindowSpan(float start, float end, bool throughEnd);
    void FocusOn(float focusTime);
    void SetWindowProp(float start, float end, float focus, bool throughEnd);
    void SetWindowProp(float start, float end);
    void SetStart(float start);
    void SetStartProp(float p);
    void SetEnd(float end);
    void SetEndProp(float p);
    void SetFocus(float focus);
    void SetFocusProp(float p);
    float PropToAbs(float prop) const;
    float AbsToProp(float t) const;
    void SendUpdates();

    bool moveStart() const { return moveStart_; }
    std::string DebugState() const override;

protected:
    void Awake() override;
    void Start() override;
    // After every update of the frame, so that all the frame's changes count as one.
    void LateUpdate() override;

private:
    void SendFixedUpdates();
    static void Tell(const std::vector<eng::Ref<TimeToken>>& list, const Timeline& timeline);

    float lsw_ = 0, lew_ = 0, lfp_ = 0;
    bool moveStart_ = true;
};

// A window of fixed width moved along the range; on its first frame it takes the first 40 %
// of the range.
class TimelineWindowShifter : public Timeline {
    TOMO_COMPONENT(TimelineWindowShifter)

    // Centres the window of unchanged width on `time`, shifted to stay inside the range.
    void PutOnTime(float time);
    void PutOnTimeProp(float p) { PutOnTime(PropToAbs(p)); }

protected:
    void Start() override;

private:
    float DeltaTime() const { return endWindow - startWindow; }
};

}  // namespace tomo
