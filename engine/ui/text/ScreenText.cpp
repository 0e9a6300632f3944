/*
 * Draws one string through the overlay: enabling the component installs the overlay, and a Repaint
 * event with non-empty text then draws a label in a box placed from the anchor and the current
 * screen size.
 */
#include "engine/ui/text/ScreenText.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

TOMO_REGISTER(ScreenText, Behaviour, fields(text, position, anchor, fontSize, color, size))

void ScreenText::OnEnable() { Overlay::Install(); }

Rect ScreenText::ScreenRect() const {
    Vector2 screen = ScreenSize();
    // Column and row of the anchor: 0 left/upper, 1 centre/middle, 2 right/lower.
    int a = static_cast<int>(anchor);
    float col = static_cast<float>(a % 3) * 0.5f, row = static_cast<float>(a / 3) * 0.5f;
    float x = position.x * screen.x - col * size.x;
    // Flips y, since the overlay counts down from the top: 0.98 on a 500-pixel screen gives 10.
    float y = (1 - position.y) * screen.y - row * size.y;
    return {x, y, size.x, size.y};
}

void ScreenText::OnOverlay() {
    if (text.empty() || Overlay::current().type != OverlayEventType::Repaint) return;
    OverlayStyle s = Overlay::LabelStyle();
    s.alignment = anchor;
    s.fontSize = fontSize;
    s.textColor = color;
    Overlay::Label(ScreenRect(), text, s);
}

}  // namespace eng::ui
