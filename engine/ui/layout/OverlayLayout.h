#pragma once
// Layout and named looks for the developer overlay (Overlay.h).
//
// OverlayLayout stacks rectangles top to bottom inside an area: BeginArea(rect), then each
// GetRect(height) is the next strip of the area's width; EndArea() closes it. Outside any area
// the strips stack from the top-left corner of the screen. Rectangles are in the coordinates of
// the current overlay area (Overlay::ToScreen gives screen pixels).
//
// OverlaySkin names looks (OverlayLook: a normal, a hover and an active style and a strip
// height), kept per engine. "textarea" and "List Item" are built in; books or tools may add or
// replace looks with SetLook. A look draws with Draw(rect, text, look, hover, active): active
// wins over hover.
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/ui/layout/Overlay.h"

namespace eng::ui {

struct OverlayLook {
    std::string name;
    OverlayStyle normal, hover, active;
    float height = 22;  // the strip a layout gives one item of this look
};

class OverlaySkin {
public:
    // The look of that name; an unknown name gives the "textarea" look (and logs once per name).
    static const OverlayLook& Look(std::string_view name);
    static bool HasLook(std::string_view name);
    static void SetLook(OverlayLook look);
    // Records a box with the look's style for the state.
    static void Draw(Rect r, const std::string& text, const OverlayLook& look, bool hover, bool active);
};

class OverlayLayout {
public:
    static void BeginArea(Rect r);
    static void EndArea();
    // The next strip of the current area, `height` pixels high.
    static Rect GetRect(float height);
    static Rect GetRect(const OverlayLook& look) { return GetRect(look.height); }
};

}  // namespace eng::ui
