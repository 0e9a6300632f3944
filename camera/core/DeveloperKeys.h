#pragma once
// Developer keys: they answer only in development builds and never while a text field has the
// keyboard, so that typing never reconfigures the scene.
#include "engine/input/Input.h"

namespace tomo {

class DeveloperKeys {
public:
    // Whether developer keys may act in this frame.
    static bool Active();
    // The key went down this frame and developer keys may act.
    static bool Down(eng::KeyCode key);
};

}  // namespace tomo
