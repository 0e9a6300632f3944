/*
 * Turns drags and clicks on the handle into TopMenu show and hide calls. A press stops any glide,
 * a drag moves the handle between its two end heights and switches the bar on reaching either, and
 * a release starts the GoToIdeal() routine.
 */
#include "panels/bars/TopMenuDragger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/bars/TopMenu.h"

namespace tomo {

TOMO_REGISTER(TopMenuDragger, eng::Behaviour, fields(myRect, shown, hidden, ideal))

namespace {
constexpr float kSnap = 0.01f;
}

void TopMenuDragger::Awake() { rect(); }

eng::RectTransform* TopMenuDragger::rect() {
    if (!myRect) myRect = dynamic_cast<eng::RectTransform*>(transform());
    return myRect.get();
}

void TopMenuDragger::PutAt(float y) {
    if (eng::RectTransform* r = rect()) r->SetAnchoredPosition3D({0, y, 0});
}

void TopMenuDragger::OnPointerDown(eng::PointerEventData&) { StopRoutine(settleRoutine); }

void TopMenuDragger::OnDrag(eng::PointerEventData& d) {
    eng::RectTransform* r = rect();
    if (!r) return;
    float lo = std::min(shown, hidden), hi = std::max(shown, hidden);
    // A third of the pointer's travel is used. With the default heights, a delta of 9 moves the
    // handle from 12 to 15, while a delta of 30 would give 22 and is clamped to 18, which hides
    // the bar.
    float y = std::clamp(r->anchoredPosition().y + d.delta.y / 3, lo, hi);
    PutAt(y);
    if (std::fabs(y - hidden) < kSnap)
        TopMenu::Hide();
    else if (std::fabs(y - shown) < kSnap)
        TopMenu::Show();
}

void TopMenuDragger::OnPointerUp(eng::PointerEventData&) {
    StopRoutine(settleRoutine);
    StartRoutine(GoToIdeal(), settleRoutine);
}

void TopMenuDragger::OnPointerClick(eng::PointerEventData&) {
    if (TopMenu::IsShowing())
        TopMenu::Hide();
    else
        TopMenu::Show();
}

eng::Routine TopMenuDragger::GoToIdeal() {
    co_await eng::NextFrame();
    while (eng::RectTransform* r = rect()) {
        float step = settleSpeed * eng::Time::deltaTime();
        float y = r->anchoredPosition().y;
        // Landing exactly once the target is nearer than one step stops the handle swinging around
        // it. With a step of 1, a handle at 13.5 goes to 12.5, then straight to 12.
        if (std::fabs(ideal - y) < step) {
            PutAt(ideal);
            co_return;
        }
        PutAt(y + (ideal > y ? step : -step));
        co_await eng::NextFrame();
    }
}

}  // namespace tomo
