#pragma once
// The immediate-mode overlay for developer tools, drawn over every canvas. Components that
// implement IOverlayDrawer get OnOverlay() once per frame to draw (a Repaint event) and once per
// pointer event; controls read Overlay::current() and a control that handles an event calls
// Use() on it, so the interface below does not see it. Headless, drawing records commands that
// a renderer reads with Overlay::commands().
//
// Overlay rectangles are screen pixels from the top-left corner, y down.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiTypes.h"

namespace eng {

// A drawer joins the current engine's overlay when it is made and leaves it when it goes, so a
// repaint visits the drawers without walking the scene.
class IOverlayDrawer {
public:
    IOverlayDrawer();
    IOverlayDrawer(const IOverlayDrawer&) = delete;
    IOverlayDrawer& operator=(const IOverlayDrawer&) = delete;
    virtual ~IOverlayDrawer();
    virtual void OnOverlay() = 0;
};

namespace ui {

enum class OverlayEventType { Repaint, MouseDown, MouseUp, MouseDrag, ScrollWheel, Used };

struct OverlayEvent {
    OverlayEventType type = OverlayEventType::Repaint;
    Vector2 mousePosition;  // top-left origin
    int button = 0;
    int clickCount = 0;
    Vector2 delta;
    void Use() { type = OverlayEventType::Used; }
};

struct OverlayStyle {
    Color background{0.1f, 0.1f, 0.1f, 0.8f};
    Color textColor = Color::white;
    int fontSize = 12;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool drawBackground = true;
};

struct OverlayCommand {
    enum class Kind { Box, Label, Button, Area };
    Kind kind;
    Rect rect;  // screen, top-left origin, already offset by enclosing areas
    std::string text;
    OverlayStyle style;
    bool pressed = false;  // a button being held
};

class Overlay {
public:
    static const OverlayEvent& current();
    static OverlayEvent& currentMutable();
    static void Box(Rect r, const std::string& text = {}, const OverlayStyle& style = {});
    static void Label(Rect r, const std::string& text, const OverlayStyle& style = LabelStyle());
    // True on the release of a click that started on it.
    static bool Button(Rect r, const std::string& text, const OverlayStyle& style = {});
    // Later rectangles are relative to the area until EndArea.
    static void BeginArea(Rect r, const OverlayStyle& style = {});
    static void EndArea();
    static OverlayStyle LabelStyle();
    // A rectangle of the current area in screen pixels (top-left origin), for hit tests.
    static Rect ToScreen(Rect r);
    // Counts the passes over the drawers (each event and each repaint), so that layout state kept
    // by helpers can tell a new pass from the one under way.
    static unsigned pass();

    // The commands of the last repaint.
    static const std::vector<OverlayCommand>& commands();
    // Runs the drawers for one event; true when a control used it. Positions are screen pixels
    // from the bottom-left (as the pointer feed gives them). A press counts its own clicks (a
    // press soon after one near the same place is a double click), since presses the overlay
    // uses never reach the interface's click counting.
    static bool Dispatch(OverlayEventType type, Vector2 screenPosition, int button = 0, int clickCount = 1);
    // Runs the drawers for a repaint (done every frame in the draw phase once installed); the
    // event carries the pointer position last given to the interface (top-left origin).
    static void Repaint();
    static void Repaint(Vector2 screenPosition);
    static void Install();
};

}  // namespace ui
}  // namespace eng
