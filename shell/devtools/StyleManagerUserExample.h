#pragma once
// The style tester, keys in development builds: S logs the current style, J, L and K set the
// Default, LightStyle and DarkStyle styles, H loads the style template "ColorPickerPanel" and the
// sprite "More" and logs what it loaded. (S is also the camera's developer key; both act.)
#include "engine/core/objects/Component.h"
#include "engine/input/Input.h"

namespace tomo {

class StyleManagerUserExample : public eng::Behaviour {
    TOMO_COMPONENT(StyleManagerUserExample)

    // What one key does.
    void Press(eng::KeyCode key);

protected:
    void Update() override;
};

}  // namespace tomo
