#pragma once
// The animation-frame read-out: for each timeline listed, its object's name, "->" and its
// current animation frame, one line each, in a screen text.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/ui/text/ScreenText.h"

namespace tomo {

class AnimatorControl;

class TimeDebugger : public eng::Behaviour {
    TOMO_COMPONENT(TimeDebugger)

    std::vector<eng::Ref<AnimatorControl>> animControl;
    eng::Ref<eng::ui::ScreenText> text;

    // The read-out of this frame.
    std::string ReadOut() const;

protected:
    void Update() override;
};

}  // namespace tomo
