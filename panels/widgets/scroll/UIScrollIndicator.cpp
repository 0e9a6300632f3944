/*
 * Drives an arrow button that scrolls a view by clicks or by holding. Update shows or hides the
 * arrow and, while it is held, moves the view a little each frame; Clicked sets a destination and
 * leaves the movement to the TweenScroll routine. Both take their distance from ComputeStep, which
 * stores it in incrementPercentage. PressedDown must come before Clicked, because Clicked reads
 * the heldTimer that PressedDown cleared and Update counted.
 */
#include "panels/widgets/scroll/UIScrollIndicator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/text/Culture.h"

namespace tomo {

TOMO_REGISTER(UIScrollIndicator, eng::Behaviour,
              fields(scroller, vertical, incrementMultiplier, inactiveBelow, inactiveAbove, infiniteScroll, tweenTime,
                     minTimeTillHeld),
              methods(Clicked, PressedDown, PressedUp))

void UIScrollIndicator::Start() {
    eng::ScrollRect* s = scroller.get();
    if (!s) {
        eng::Log::Info("No scroller set in the indicator, disabling self.");
        SetEnabled(false);
        return;
    }
    myGroup = GetComponent<eng::CanvasGroup>();
    if (!myGroup) myGroup = gameObject()->AddComponent<eng::CanvasGroup>();
    scrollerGO = s->gameObject();
    scrollerRect = eng::RectTransform::Of(s);
}

// Limits at their defaults are open ends; any other limit hides the arrow at and beyond it.
bool UIScrollIndicator::ShownAt(float p) const {
    bool aboveLow = inactiveBelow <= -1 || p > inactiveBelow;
    bool belowHigh = inactiveAbove >= 1 || p < inactiveAbove;
    return aboveLow && belowHigh;
}

float UIScrollIndicator::Position() const {
    eng::ScrollRect* s = scroller.get();
    if (!s) return 0;
    return vertical ? s->verticalNormalizedPosition() : s->horizontalNormalizedPosition();
}

void UIScrollIndicator::SetPosition(float p) {
    eng::ScrollRect* s = scroller.get();
    if (!s) return;
    if (vertical)
        s->SetVerticalNormalizedPosition(p);
    else
        s->SetHorizontalNormalizedPosition(p);
}

void UIScrollIndicator::Update() {
    eng::ScrollRect* s = scroller.get();
    eng::CanvasGroup* group = myGroup.get();
    // The group stays unset when Start found no scroller, so this also covers an indicator that
    // was never set up.
    if (!s || !group) return;
    // Open limits show the arrow at any position: the position is only measured against a set limit.
    bool limited = inactiveBelow > -1 || inactiveAbove < 1;
    bool shown = s->gameObject()->activeInHierarchy() && s->enabled() && (!limited || ShownAt(Position()));
    group->alpha = shown ? 1.f : 0.f;
    group->interactable = shown;
    if (held) {
        heldTimer += eng::Time::deltaTime();
        // The step is computed afresh each frame, so content that grows during the hold is
        // followed. A step of 0.25 with a frame of 0.02 seconds moves the position by 0.005.
        if (heldTimer > minTimeTillHeld && ComputeStep())
            SetPosition(eng::Mathf::Clamp01(Position() + incrementPercentage * eng::Time::deltaTime()));
    }
}

std::string UIScrollIndicator::DebugState() const {
    const eng::CanvasGroup* g = myGroup.get();
    return "position " + eng::FormatNumber(Position(), "F2") + " destination " + eng::FormatNumber(destNorm, "F2") +
           (tween > 0 ? " gliding" : "") + (g ? (g->alpha > 0 ? " shown" : " hidden") : "");
}

bool UIScrollIndicator::ComputeStep() {
    eng::ScrollRect* s = scroller.get();
    // Falls back to a direct lookup when Start has not stored the rectangle.
    eng::RectTransform* view = scrollerRect ? scrollerRect.get() : (s ? eng::RectTransform::Of(s) : nullptr);
    eng::RectTransform* content = s ? s->content.get() : nullptr;
    if (!view || !content) return false;
    int axis = vertical ? 1 : 0;
    float viewSize = view->rect().size()[axis], contentSize = content->rect().size()[axis];
    // This also keeps the division below from a zero divisor, and the negated test rejects sizes
    // that are not numbers.
    if (!(contentSize > viewSize)) return false;  // nothing to scroll: no step
    // The normalised position spans the hidden part of the content, not all of it. A view of 200
    // over content of 1000 gives 200 / 800 = 0.25. A negative incrementMultiplier makes the step
    // go backwards.
    incrementPercentage = incrementMultiplier * viewSize / (contentSize - viewSize);
    return true;
}

void UIScrollIndicator::PressedDown() {
    held = true;
    heldTimer = 0;
}

void UIScrollIndicator::Clicked() {
    // PressedUp leaves heldTimer as it is, so the length of the press can still be read here.
    if (heldTimer > minTimeTillHeld) return;  // the press was a hold
    if (!ComputeStep()) return;
    float now = Position();
    origNorm = now;
    // During a glide the step is added to the old destination, not to the position reached so far.
    // With steps of 0.25 from 0, a second click at 0.1 glides from 0.1 to 0.5.
    destNorm = tween > 0 ? destNorm : now;
    destNorm += incrementPercentage;
    if (!infiniteScroll) destNorm = eng::Mathf::Clamp01(destNorm);
    tween = tweenTime;
    // Two glides at once would both count tween down and both set the position.
    StopRoutine("TweenScroll");
    StartRoutine(TweenScroll(), "TweenScroll");
}

eng::Routine UIScrollIndicator::TweenScroll() {
    co_await eng::NextFrame();
    while (tween > 0) {
        float dt = eng::Time::deltaTime();
        tween -= dt;
        if (infiniteScroll) {
            // Moves relative to the current position, so a position changed from elsewhere during
            // the glide is carried on from and not overwritten.
            SetPosition(Position() + (destNorm - origNorm) * dt / tweenTime);
        } else if (tween > 0 && tweenTime > 0) {
            float p = 1 - tween / tweenTime;
            // Half a sine wave from -90 to 90 degrees gives a slow start and end. With 0.6 of 0.8
            // seconds left, p is 0.25 and eased is about 0.15; at half time both are 0.5.
            float eased = (std::sin((p * 180 - 90) * eng::Mathf::Deg2Rad) + 1) / 2;
            SetPosition(origNorm + eased * (destNorm - origNorm));
        } else {
            // The last frame lands exactly on the destination, whatever its length.
            SetPosition(destNorm);
        }
        if (tween > 0) co_await eng::NextFrame();
    }
}

}  // namespace tomo
