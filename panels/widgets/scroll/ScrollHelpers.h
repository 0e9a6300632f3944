/*
 * Declares components that each stand alone and share no state. References to a component's own
 * object are filled in Start, some of them only if left empty; those to other objects, such as the
 * size limit or the content, have to be set from outside.
 */
#pragma once
// Small helpers of scroll views: hold a starting position for some frames, scroll to the top when
// shown, size the holder to its content, size a list to its children, keep a slider and a scroll
// view in step, and hide a scrollbar that has nothing to scroll.
#include "engine/core/Engine.h"
#include "engine/core/routines/Event.h"
#include "engine/core/routines/Routine.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"

namespace tomo {

class ForceScrollToInitialPosition : public eng::Behaviour {
    TOMO_COMPONENT(ForceScrollToInitialPosition)

    eng::Vector2 initialPosition{0, 0};
    // Remaining passes, counted down in place while the position is held; a fraction counts as one
    // more pass, so 2.5 gives three.
    float framesToHold = 10;
    eng::Ref<eng::ScrollRect> scroller;

protected:
    void Start() override;

private:
    eng::Routine ForceScroll();
};

class LayoutAlignOnEnable : public eng::Behaviour {
    TOMO_COMPONENT(LayoutAlignOnEnable)

    eng::Ref<eng::ScrollRect> layout;

protected:
    void OnEnable() override;
    void Start() override;

private:
    eng::Routine Align();
};

class ReduceScrollHolderBasedOnChild : public eng::Behaviour {
    TOMO_COMPONENT(ReduceScrollHolderBasedOnChild)

    eng::Ref<eng::RectTransform> maxSizeRef;
    // Its size is compared with that of `maxSizeRef`, and the smaller one becomes the holder's
    // size.
    eng::Ref<eng::RectTransform> childContent;
    eng::Ref<eng::RectTransform> myTransform;
    eng::Ref<eng::ScrollRect> myScroll;
    bool resizeHorizontal = false;
    bool resizeVertical = true;

protected:
    void Start() override;
    void Update() override;

private:
    // Fits one axis, 0 for width and 1 for height; does nothing while a rectangle is missing.
    void Fit(int axis);
};

class ScrollSizeAdjuster : public eng::Behaviour {
    TOMO_COMPONENT(ScrollSizeAdjuster)

    int numberOfActiveChildren = 0;
    eng::Ref<eng::RectTransform> baseForSizeOfChildren;
    // A share of the child's height, not a percentage: 0.25 means a quarter.
    float spacingAsPercentageOfChildren = 0;
    eng::Ref<eng::RectTransform> myTransform;
    eng::Ref<eng::VerticalLayoutGroup> myLayout;

protected:
    void Start() override;
    void Update() override;
};

class SliderHandlerForScrollRect : public eng::Behaviour {
    TOMO_COMPONENT(SliderHandlerForScrollRect)

    eng::Ref<eng::ScrollRect> myScrollRect;
    eng::Ref<eng::Slider> mySlider;

protected:
    void Start() override;

private:
    void SliderChanged(float v);
    void ScrollChanged();
    // True while one control is being written, so that the change it reports back is ignored.
    bool echoing_ = false;
};

class HideUnusedScrollbar : public eng::Behaviour {
    TOMO_COMPONENT(HideUnusedScrollbar)

    eng::Ref<eng::RectTransform> contentHolder;
    eng::Ref<eng::RectTransform> scrollableContent;
    eng::Ref<eng::SceneObject> scrollableContentGO;
    eng::Ref<eng::CanvasGroup> sliderGroup;
    // The alpha given to the slider group whenever it is shown; it is not read from the group.
    float initialAlpha = 1;
    bool horizontal = false;
    bool disableScrollWhenNotNeeded = false;
    // Looked up on `contentHolder` in Start; may stay empty, and then only the scrollbar is
    // switched.
    eng::Ref<eng::ScrollRect> scrollrectToDisable;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(bool needed);
    bool setUp_ = false;
};

}  // namespace tomo
