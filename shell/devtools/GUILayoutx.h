#pragma once
// A selection list for the developer overlay, called from an IOverlayDrawer's OnOverlay: each
// item takes the next layout strip of its look; a press on an item selects it, a double press
// calls the callback with its index, and both are used (the interface below never sees them).
// On repaint an item is drawn hovered when the pointer is on it (contents: also when selected)
// and active when selected. Returns the selected index.
#include <functional>
#include <string>
#include <vector>

namespace tomo {

// An item of interface content: its text, an optional image path and a tooltip.
struct GUIContent {
    std::string text;
    std::string image;
    std::string tooltip;
};

class GUILayoutx {
public:
    using DoubleClick = std::function<void(int index)>;
    static constexpr const char* kContentStyle = "textarea";
    static constexpr const char* kStringStyle = "List Item";

    static int SelectionList(int selected, const std::vector<GUIContent>& list);
    static int SelectionList(int selected, const std::vector<GUIContent>& list, const std::string& elementStyle);
    static int SelectionList(int selected, const std::vector<GUIContent>& list, const DoubleClick& callback);
    static int SelectionList(int selected, const std::vector<GUIContent>& list, const std::string& elementStyle,
                             const DoubleClick& callback);
    static int SelectionList(int selected, const std::vector<std::string>& list);
    static int SelectionList(int selected, const std::vector<std::string>& list, const std::string& elementStyle);
    static int SelectionList(int selected, const std::vector<std::string>& list, const DoubleClick& callback);
    static int SelectionList(int selected, const std::vector<std::string>& list, const std::string& elementStyle,
                             const DoubleClick& callback);
};

}  // namespace tomo
