/*
 * Holds one time window and passes each change of it to two lists of tokens. The setters complete
 * or convert their arguments and end in SetWindow, which repairs the values, stores them and walks
 * `tokens` at once. LateUpdate compares the stored window with its own last copy and walks
 * `fixedUpdates` when they differ. The start and end setters must record which end moved before
 * they call SetWindow, which reads that flag for an inverted window.
 */
#include "kits/science/history/Timeline.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"

namespace tomo {

TOMO_REGISTER(Timeline, eng::Behaviour,
              fields(tokens, fixedUpdates, startWindow, endWindow, focusPoint, minTime, maxTime),
              methods(FocusOn, SetStart, SetStartProp, SetEnd, SetEndProp, SetFocus, SetFocusProp, SendUpdates))
TOMO_REGISTER(TimelineWindowShifter, Timeline, methods(PutOnTime, PutOnTimeProp))

// Whether the object and its parents up to (not including) `root` are switched on: while the
// timeline's own tree is being activated, the hierarchy flags of its children are not set yet.
static bool OnBelow(const eng::SceneObject* o, const eng::SceneObject* root) {
    for (; o && o != root; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (!o->activeSelf()) return false;
    return true;
}

void Timeline::Awake() {
    // A list filled beforehand is kept as it is. Otherwise the search takes inactive objects too,
    // and OnBelow drops those switched off below this object.
    if (!tokens.empty()) return;
    for (TimeToken* t : GetComponentsInChildren<TimeToken>(true))
        if (OnBelow(t->gameObject(), gameObject())) tokens.emplace_back(t);
}

void Timeline::Start() { SetWindow(startWindow, endWindow, focusPoint); }

void Timeline::SetWindow(float start, float end, float focus) {
    // Also ends the loop when a token, told of a change, sets the same window again. The raw
    // arguments are compared, before any clamping.
    if (start == startWindow && end == endWindow && focus == focusPoint) return;
    if (start > end) {
        // The end moved last wins: with the window 2 to 5, SetStart(8) clears the flag and gives 8
        // to 8, while SetEnd(1) sets it and gives 1 to 1.
        if (moveStart_) start = end;
        else end = start;
    }
    if (focus < start) focus = start;
    if (focus > end) focus = end;
    // Stored before the walk, because Tell reads these fields and not the arguments.
    startWindow = start;
    endWindow = end;
    focusPoint = focus;
    SendUpdates();
}

void Timeline::SetWindowSpan(float start, float end, bool throughEnd) {
    (void)throughEnd;
    SetWindow(start, end, (start + end) / 2);
}

void Timeline::FocusOn(float focusTime) {
    // The width is kept: a window of 2 to 6 focused on 10 becomes 8 to 12. The range is not
    // consulted.
    const float w = endWindow - startWindow;
    SetWindow(focusTime - w / 2, focusTime + w / 2, focusTime);
}

void Timeline::SetWindowProp(float start, float end, float focus, bool throughEnd) {
    (void)throughEnd;
    SetWindow(PropToAbs(start), PropToAbs(end), PropToAbs(focus));
}

void Timeline::SetWindowProp(float start, float end) {
    SetWindow(PropToAbs(start), PropToAbs(end), PropToAbs((start + end) / 2));
}

void Timeline::SetStart(float start) {
    moveStart_ = false;
    SetWindow(start, endWindow, (start + endWindow) / 2);
}

void Timeline::SetStartProp(float p) {
    moveStart_ = false;
    // The end makes a round trip through its proportion. In a range of 1900 to 2000 with the end
    // at 1980, p = 0.5 gives 1950 to 1980 with the focus at 1965.
    SetWindowProp(p, AbsToProp(endWindow));
}

void Timeline::SetEnd(float end) {
    moveStart_ = true;
    SetWindow(startWindow, end, (startWindow + end) / 2);
}

void Timeline::SetEndProp(float p) {
    moveStart_ = true;
    SetWindowProp(AbsToProp(startWindow), p);
}

void Timeline::SetFocus(float focus) { SetWindow(startWindow, endWindow, focus); }

void Timeline::SetFocusProp(float p) { SetWindow(startWindow, endWindow, PropToAbs(p)); }

float Timeline::PropToAbs(float prop) const {
    // A range without width would make AbsToProp divide by zero, so both conversions then return
    // their argument and still undo each other.
    if (maxTime == minTime) return prop;
    return minTime + prop * (maxTime - minTime);
}

float Timeline::AbsToProp(float t) const {
    if (maxTime == minTime) return t;
    return (t - minTime) / (maxTime - minTime);
}

// By index, reading the window afresh for each token: a token (or a slider listener it sets
// off) may change the window or the list while the walk runs, and every later token then hears
// the window as it is, not the one the walk started with.
void Timeline::Tell(const std::vector<eng::Ref<TimeToken>>& list, const Timeline& timeline) {
    for (size_t i = 0; i < list.size(); ++i)
        if (TimeToken* t = list[i].get())
            t->CheckWindow(timeline.startWindow, timeline.endWindow, timeline.focusPoint);
}

void Timeline::SendUpdates() { Tell(tokens, *this); }

void Timeline::SendFixedUpdates() { Tell(fixedUpdates, *this); }

void Timeline::LateUpdate() {
    if (startWindow == lsw_ && endWindow == lew_ && focusPoint == lfp_) return;
    // Copied before the walk, so a change made by a token during it counts as new in the next
    // LateUpdate.
    lsw_ = startWindow;
    lew_ = endWindow;
    lfp_ = focusPoint;
    SendFixedUpdates();
}

std::string Timeline::DebugState() const {
    return "window=" + eng::GeneralText(startWindow) + ".." + eng::GeneralText(endWindow) +
           " focus=" + eng::GeneralText(focusPoint);
}

void TimelineWindowShifter::Start() { SetWindow(PropToAbs(0), PropToAbs(0.4f), PropToAbs(0.2f)); }

void TimelineWindowShifter::PutOnTime(float time) {
    // DeltaTime here is the width of the window, not a frame time.
    const float h = DeltaTime() / 2;
    float s = time - h, e = time + h;
    if (minTime < maxTime) {
        if (s < minTime) {
            e += minTime - s;
            s = minTime;
        }
        if (e > maxTime) {
            // The overshoot is taken off the start to keep the width, but the focus stays on
            // `time`. In a range of 0 to 100 with width 40, time 90 gives 60 to 100 focused on 90.
            SetWindow(s - (e - maxTime), maxTime, time);
            return;
        }
    }
    SetWindow(s, e, time);
}

}  // namespace tomo
