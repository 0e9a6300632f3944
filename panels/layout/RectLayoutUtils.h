#pragma once
// Rectangle arithmetic for interface code: sizes that keep the pivot in place, placing by a
// corner, anchors moved to the corners and stretching over the parent.
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class RectLayoutUtils {
public:
    static void AnchorToCorners(eng::RectTransform* r);
    static void SetPivotAndAnchors(eng::RectTransform* r, eng::Vector2 v);
    static eng::Vector2 GetSize(const eng::RectTransform* r) { return r->rect().size(); }
    static float GetWidth(const eng::RectTransform* r) { return r->rect().width; }
    static float GetHeight(const eng::RectTransform* r) { return r->rect().height; }
    static void SetSize(eng::RectTransform* r, eng::Vector2 size);
    static void SetWidth(eng::RectTransform* r, float w) { SetSize(r, {w, GetHeight(r)}); }
    static void SetHeight(eng::RectTransform* r, float h) { SetSize(r, {GetWidth(r), h}); }
    static void SetBottomLeftPosition(eng::RectTransform* r, eng::Vector2 q);
    static void SetTopLeftPosition(eng::RectTransform* r, eng::Vector2 q);
    static void SetBottomRightPosition(eng::RectTransform* r, eng::Vector2 q);
    static void SetRightTopPosition(eng::RectTransform* r, eng::Vector2 q);
    static void BlowUpSize(eng::RectTransform* r);
};

}  // namespace tomo
