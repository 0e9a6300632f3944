#pragma once
// A screen text: one text at a normalised screen position ((0, 0) bottom-left, (1, 1) top-right),
// drawn above the whole interface through the developer overlay. Read-outs of developer tools
// (frame rate, animation frames) use it; it takes no pointer events.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/layout/Overlay.h"

namespace eng::ui {

class ScreenText : public Behaviour, public IOverlayDrawer {
    TOMO_COMPONENT(ScreenText)

    std::string text;
    Vector2 position{0.02f, 0.98f};
    // The text's corner at the position (UpperLeft: the text hangs below and right of it).
    TextAnchor anchor = TextAnchor::UpperLeft;
    int fontSize = 16;
    Color color = Color::white;
    // The box the text is laid out in, pixels.
    Vector2 size{400, 200};

    void OnOverlay() override;
    // The box at the current screen size, top-left origin (as the overlay draws).
    Rect ScreenRect() const;

protected:
    void OnEnable() override;
};

}  // namespace eng::ui
