/*
 * Draws a selectable list in immediate mode: each call walks the items for the current event and
 * returns the selection, which the caller must keep and pass in again next time, since nothing is
 * stored here. The public overloads fill in a default style or an empty callback where none is
 * given. They all end in List, by way of Contents or Strings, which differ in where the text comes
 * from and in how the selected item is drawn.
 */
#include "shell/devtools/GUILayoutx.h"

#include "engine/ui/layout/Overlay.h"
#include "engine/ui/layout/OverlayLayout.h"

namespace tomo {
namespace {

using eng::ui::Overlay;
using eng::ui::OverlayEventType;

// The left and top edges belong to the rectangle, the right and bottom ones do not. With items at
// 0 to 20 and 20 to 40, a pointer at 20 hits only the second.
bool Inside(const eng::Rect& r, eng::Vector2 p) {
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

// One pass over the items; `selectedLooksHovered` is the contents' way of drawing.
template <class Text>
int List(int selected, size_t count, Text text, const std::string& styleName, const GUILayoutx::DoubleClick& callback,
         bool selectedLooksHovered) {
    const eng::ui::OverlayLook& look = eng::ui::OverlaySkin::Look(styleName);
    for (size_t i = 0; i < count; ++i) {
        int index = static_cast<int>(i);
        eng::Rect r = eng::ui::OverlayLayout::GetRect(look);
        eng::ui::OverlayEvent& e = Overlay::currentMutable();
        // The rectangle is converted to screen coordinates for the hit test only; drawing below
        // uses it unconverted.
        bool hover = Inside(Overlay::ToScreen(r), e.mousePosition);
        if (hover && e.type == OverlayEventType::MouseDown && e.clickCount == 1) {
            selected = index;
            // The new index takes effect within this pass and is what the caller gets back.
            e.Use();
        } else if (hover && e.type == OverlayEventType::MouseDown && e.clickCount == 2) {
            // The second press of a double click runs the callback and leaves the selection as it
            // was passed in. The test is needed because the overloads without a callback pass an
            // empty one.
            if (callback) callback(index);
            e.Use();
        } else if (e.type == OverlayEventType::Repaint) {
            // A selected value outside the list, such as -1, matches no item, so nothing is drawn
            // as active.
            bool active = index == selected;
            eng::ui::OverlaySkin::Draw(r, text(i), look, hover || (selectedLooksHovered && active), active);
        }
    }
    return selected;
}

int Contents(int selected, const std::vector<GUIContent>& list, const std::string& style,
             const GUILayoutx::DoubleClick& callback) {
    // The final true gives the selected item the hovered look as well, even with the pointer
    // elsewhere; Strings passes false and keeps the two apart.
    return List(selected, list.size(), [&](size_t i) { return list[i].text; }, style, callback, true);
}

int Strings(int selected, const std::vector<std::string>& list, const std::string& style,
            const GUILayoutx::DoubleClick& callback) {
    return List(selected, list.size(), [&](size_t i) { return list[i]; }, style, callback, false);
}

}  // namespace

int GUILayoutx::SelectionList(int selected, const std::vector<GUIContent>& list) {
    return Contents(selected, list, kContentStyle, {});
}
int GUILayoutx::SelectionList(int selected, const std::vector<GUIContent>& list, const std::string& elementStyle) {
    return Contents(selected, list, elementStyle, {});
}
int GUILayoutx::SelectionList(int selected, const std::vector<GUIContent>& list, const DoubleClick& callback) {
    return Contents(selected, list, kContentStyle, callback);
}
int GUILayoutx::SelectionList(int selected, const std::vector<GUIContent>& list, const std::string& elementStyle,
                              const DoubleClick& callback) {
    return Contents(selected, list, elementStyle, callback);
}
int GUILayoutx::SelectionList(int selected, const std::vector<std::string>& list) {
    return Strings(selected, list, kStringStyle, {});
}
int GUILayoutx::SelectionList(int selected, const std::vector<std::string>& list, const std::string& elementStyle) {
    return Strings(selected, list, elementStyle, {});
}
int GUILayoutx::SelectionList(int selected, const std::vector<std::string>& list, const DoubleClick& callback) {
    return Strings(selected, list, kStringStyle, callback);
}
int GUILayoutx::SelectionList(int selected, const std::vector<std::string>& list, const std::string& elementStyle,
                              const DoubleClick& callback) {
    return Strings(selected, list, elementStyle, callback);
}

}  // namespace tomo
