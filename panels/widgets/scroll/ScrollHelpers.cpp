/*
 * Implements six behaviours that don't depend on one another. Two push a scroll position for a few
 * frames from a routine, three compare or compute sizes in Update on each frame, and one links two
 * controls through their change listeners. Start finds the references that can come from the
 * component's own object; where a needed one is still empty, the work is skipped or the component
 * turns itself off.
 */
#include "panels/widgets/scroll/ScrollHelpers.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

TOMO_REGISTER(ForceScrollToInitialPosition, eng::Behaviour, fields(initialPosition, framesToHold, scroller))
TOMO_REGISTER(LayoutAlignOnEnable, eng::Behaviour, fields(layout))
TOMO_REGISTER(ReduceScrollHolderBasedOnChild, eng::Behaviour,
              fields(maxSizeRef, childContent, resizeHorizontal, resizeVertical))
TOMO_REGISTER(ScrollSizeAdjuster, eng::Behaviour,
              fields(numberOfActiveChildren, baseForSizeOfChildren, spacingAsPercentageOfChildren))
TOMO_REGISTER(SliderHandlerForScrollRect, eng::Behaviour, fields(myScrollRect, mySlider))
TOMO_REGISTER(HideUnusedScrollbar, eng::Behaviour,
              fields(contentHolder, scrollableContent, sliderGroup, initialAlpha, horizontal, disableScrollWhenNotNeeded))

namespace {
using Axis = eng::RectTransform::Axis;
// Matches the index used on size vectors: 0 is x, or width, and anything else is treated as
// height.
Axis AxisOf(int axis) { return axis == 0 ? Axis::Horizontal : Axis::Vertical; }
}  // namespace

// ---- ForceScrollToInitialPosition

void ForceScrollToInitialPosition::Start() {
    if (!scroller) scroller = GetComponent<eng::ScrollRect>();
    StartRoutine(ForceScroll(), "ForceScroll");
}

eng::Routine ForceScrollToInitialPosition::ForceScroll() {
    // The position is set again on each pass, which overrides whatever moved the content in
    // between. The field itself counts down, so 10 gives ten passes over ten frames, and once it
    // reaches 0 another run does nothing.
    while (framesToHold > 0) {
        if (eng::ScrollRect* s = scroller.get()) {
            s->SetVerticalNormalizedPosition(initialPosition.y);
            s->SetHorizontalNormalizedPosition(initialPosition.x);
        }
        framesToHold -= 1;
        co_await eng::NextFrame();
    }
}

// ---- LayoutAlignOnEnable

void LayoutAlignOnEnable::Start() {
    if (!layout) layout = GetComponent<eng::ScrollRect>();
    // OnEnable starts the same routine, so the earlier one is stopped first to keep a single copy
    // running.
    StopRoutine("Align");
    StartRoutine(Align(), "Align");
}

void LayoutAlignOnEnable::OnEnable() {
    if (!layout) layout = GetComponent<eng::ScrollRect>();
    StopRoutine("Align");
    StartRoutine(Align(), "Align");
}

eng::Routine LayoutAlignOnEnable::Align() {
    for (int i = 0; i < 3; ++i) {
        if (eng::ScrollRect* s = layout.get()) s->SetVerticalNormalizedPosition(1);
        // Three settings need only two waits: the top is set at once and on each of the next two
        // frames.
        if (i < 2) co_await eng::NextFrame();
    }
}

// ---- ReduceScrollHolderBasedOnChild

void ReduceScrollHolderBasedOnChild::Start() {
    myTransform = eng::RectTransform::Of(gameObject());
    myScroll = GetComponent<eng::ScrollRect>();
}

void ReduceScrollHolderBasedOnChild::Update() {
    if (resizeHorizontal) Fit(0);
    if (resizeVertical) Fit(1);
}

void ReduceScrollHolderBasedOnChild::Fit(int axis) {
    eng::RectTransform* own = myTransform.get();
    eng::RectTransform* max = maxSizeRef.get();
    eng::RectTransform* content = childContent.get();
    if (!own || !max || !content) return;
    float maxSize = max->rect().size()[axis], contentSize = content->rect().size()[axis];
    // With a maximum of 400, content of 600 gives a holder of 400 and leaves the scroll position
    // alone, while content of 250 shrinks the holder to 250.
    if (contentSize >= maxSize) {
        own->SetSizeWithCurrentAnchors(AxisOf(axis), maxSize);
        return;
    }
    own->SetSizeWithCurrentAnchors(AxisOf(axis), contentSize);
    // Content that fits has nowhere to scroll, so its position is put back to 0 on each update.
    if (eng::ScrollRect* s = myScroll.get()) {
        if (axis == 0)
            s->SetHorizontalNormalizedPosition(0);
        else
            s->SetVerticalNormalizedPosition(0);
    }
}

// ---- ScrollSizeAdjuster

void ScrollSizeAdjuster::Start() {
    myTransform = eng::RectTransform::Of(gameObject());
    myLayout = GetComponent<eng::VerticalLayoutGroup>();
}

void ScrollSizeAdjuster::Update() {
    eng::RectTransform* child = baseForSizeOfChildren.get();
    eng::RectTransform* own = myTransform.get();
    if (!child || !own) return;
    float height = child->rect().height;
    if (!(height > 0)) return;  // an empty child gives no size
    float spacing = height * spacingAsPercentageOfChildren;
    if (eng::VerticalLayoutGroup* l = myLayout.get()) l->spacing = spacing;
    // Each child is counted with one spacing, the last included: a height of 40 and a share of
    // 0.25 give a spacing of 10, so four children make 200. The number of children is taken from
    // the field and not counted here.
    own->SetSizeWithCurrentAnchors(Axis::Vertical, (height + spacing) * static_cast<float>(numberOfActiveChildren));
}

// ---- SliderHandlerForScrollRect

void SliderHandlerForScrollRect::Start() {
    if (!mySlider) mySlider = GetComponent<eng::Slider>();
    eng::Slider* slider = mySlider.get();
    eng::ScrollRect* scroll = myScrollRect.get();
    if (!slider || !scroll) {
        eng::Log::Info("Improperly setup SliderHandlerForScrollRect, disabling self");
        SetEnabled(false);
        return;
    }
    // Reached only with both controls present, so neither listener is added to a half-configured
    // pair.
    slider->onValueChanged.AddListener(this, [this](float v) { SliderChanged(v); });
    scroll->onValueChanged.AddListener(this, [this](eng::Vector2) { ScrollChanged(); });
}

// Each side is changed with the other side's listener held back, so the two never echo.
void SliderHandlerForScrollRect::SliderChanged(float v) {
    if (echoing_) return;
    echoing_ = true;
    if (eng::ScrollRect* s = myScrollRect.get()) s->SetVerticalNormalizedPosition(v);
    echoing_ = false;
}

void SliderHandlerForScrollRect::ScrollChanged() {
    if (echoing_) return;
    echoing_ = true;
    eng::Slider* slider = mySlider.get();
    eng::ScrollRect* s = myScrollRect.get();
    if (slider && s) slider->SetValue(s->verticalNormalizedPosition());
    echoing_ = false;
}

// ---- HideUnusedScrollbar

void HideUnusedScrollbar::Start() {
    if (!contentHolder || !scrollableContent || !sliderGroup) {
        eng::Log::Info("HideUnusedScrollbar not properly setup");
        SetEnabled(false);
        return;
    }
    scrollableContentGO = scrollableContent->gameObject();
    scrollrectToDisable = contentHolder->GetComponent<eng::ScrollRect>();
    setUp_ = true;
    SetEnabled(false);
}

void HideUnusedScrollbar::Update() {
    eng::RectTransform* holder = contentHolder.get();
    eng::RectTransform* content = scrollableContent.get();
    // After a Start that found a reference missing, `setUp_` stays false, so enabling the
    // component again still changes nothing.
    if (!setUp_ || !holder || !content) return;
    if (horizontal) {
        // Content exactly as wide as its holder needs no scrollbar.
        bool needed = content->rect().width > holder->rect().width;
        Show(needed);
        if (eng::ScrollRect* s = scrollrectToDisable.get(); s && disableScrollWhenNotNeeded) s->SetEnabled(needed);
        return;
    }
    eng::SceneObject* go = scrollableContentGO.get();
    // Unlike the horizontal case, this also asks that the content be active, so hidden content
    // that is too tall shows no scrollbar.
    bool needed = content->rect().height > holder->rect().height && go && go->activeInHierarchy();
    Show(needed);
    eng::ScrollRect* s = scrollrectToDisable.get();
    if (!s || !disableScrollWhenNotNeeded) return;
    // Goes back to the top before scrolling is turned off; otherwise content that has become short
    // could stay at an offset the user can no longer change.
    if (!needed) s->SetVerticalNormalizedPosition(1);
    s->SetEnabled(needed);
}

void HideUnusedScrollbar::Show(bool needed) {
    eng::CanvasGroup* g = sliderGroup.get();
    if (!g) return;
    // Alpha alone would leave an invisible slider that still reacts, so both are switched
    // together.
    g->interactable = needed;
    g->alpha = needed ? initialAlpha : 0.f;
}

}  // namespace tomo
