#pragma once
// RectTransform: the transform of interface objects. A rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of itself), an anchored
// position (pivot offset from the anchor reference point) and a size delta (size minus the
// anchors' span). The rectangle is always computed from the current values on read; the
// transform's local position is kept in step by the setters and by every layout pass.
#include <array>
#include <vector>

#include "engine/core/objects/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace eng {

class ILayoutElement;

class RectTransform : public Transform {
    TOMO_COMPONENT(RectTransform)

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    // Keeps the anchored position (so the rectangle moves around the new pivot).
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (origin at the pivot), from the parent's. Kept between reads
    // while no rectangle was edited and the hierarchy kept its shape.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets the size along one axis keeping the anchors (and the pivot's place).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Places the rectangle at `inset` from a parent edge with the given size (anchors move to it).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // The parent's rectangle (zero for a root without a canvas).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Writes the anchored position into the local position (x, y; z is kept) for this object and
    // its ancestors, so world positions read right even before the next layout pass.
    void SyncPosition();
    void SyncChain();

    std::string DebugState() const override;

    // The rect transform of an object, or of a component's object; null when it has none.
    static RectTransform* Of(const SceneObject* object);
    static RectTransform* Of(const Component* component);

    // Set by layout controllers while they drive this rectangle (changes then do not count as
    // user edits that need a new layout). Per engine.
    static bool& drivingLayout();

    // This object's enabled layout elements while a layout pass runs over it (null otherwise), so
    // the sizes a group asks of its children do not search their components again.
    const std::vector<ILayoutElement*>* layoutPassElements = nullptr;

protected:
    void OnTransformChanged() override;

private:
    bool PlacedByPendingLayout() const;
    void Edited(bool resized = true);
    void EditedIfChanged(const Vector2 (&before)[4]);
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    bool syncing_ = false;
    // The last rectangle read, with the toolkit and hierarchy versions it was read at.
    mutable Rect rect_;
    mutable unsigned rectVersion_ = 0;
    mutable unsigned rectHierarchy_ = 0;
};

}  // namespace eng
