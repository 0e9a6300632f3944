#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes; groups place their
// children from them; fitters size their own rectangle. A pass runs horizontally (inputs bottom
// up, then placement top down), then vertically, so heights may depend on the widths just set
// (wrapped text).
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

// Something with layout sizes. Negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Something that drives rectangles during a layout pass.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};         // drives its children
class ILayoutSelfController : public ILayoutController {};  // drives its own rectangle
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
public:
    // The winning value among the object's layout elements: the highest priority with an
    // opinion, and the largest among equals. Preferred sizes are never below the minimum.
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static float GetMinWidth(const RectTransform* rt) { return GetMinSize(rt, 0); }
    static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetMinHeight(const RectTransform* rt) { return GetMinSize(rt, 1); }
    static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
};

class LayoutRebuilder {
public:
    // Lays out the tree under `root` now (both axes).
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void MarkLayoutForRebuild(RectTransform* rt);
};

// Overrides the sizes other elements on the object report, or takes it out of group layout.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
    TOMO_COMPONENT(LayoutElement)
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;

    bool ignoreLayout() const override { return ignoreLayout_; }
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Shared part of the groups: padding, alignment, the children taking part, and their totals.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
    TOMO_COMPONENT(LayoutGroup)
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    void CalculateLayoutInputHorizontal() override;

    RectTransform* rectTransform() const { return static_cast<RectTransform*>(transform()); }
    const std::vector<RectTransform*>& rectChildren() const { return children_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetTotals(int axis, float min, float preferred, float flexible);
    // Where content of that size starts along an axis, from the padding and the alignment.
    float GetStartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child from the top-left corner, with or without setting its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    void CollectChildren();

    std::vector<RectTransform*> children_;
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    TOMO_COMPONENT(HorizontalOrVerticalLayoutGroup)
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& pref,
                    float& flex) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TOMO_COMPONENT(HorizontalLayoutGroup)
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TOMO_COMPONENT(VerticalLayoutGroup)
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
    TOMO_COMPONENT(GridLayoutGroup)
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    void CellCounts(int& x, int& y) const;
};
TOMO_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
TOMO_ENUM(GridLayoutGroup::StartAxis, Horizontal, Vertical)
TOMO_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)

// Sizes its own rectangle to its minimum or preferred size on each axis.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
    TOMO_COMPONENT(ContentSizeFitter)
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};
TOMO_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)

// Keeps its rectangle at a width / height ratio.
class AspectRatioFitter : public Behaviour, public ILayoutSelfController {
    TOMO_COMPONENT(AspectRatioFitter)
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
TOMO_ENUM(AspectRatioFitter::AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent,
          EnvelopeParent)

}  // namespace eng
