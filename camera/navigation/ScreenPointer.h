#pragma once
// Where the user points on the screen, in pixels from the bottom-left corner: the first touch
// while the screen is touched, the mouse otherwise.
#include "engine/input/Input.h"

namespace tomo {

inline bool ScreenPointerHeld() { return eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0; }

inline eng::Vector2 ScreenPointerPosition() {
    if (eng::Input::touchCount() > 0) return eng::Input::GetTouch(0).position;
    eng::Vector3 m = eng::Input::mousePosition();
    return {m.x, m.y};
}

}  // namespace tomo
