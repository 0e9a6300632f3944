#pragma once
// Step-object hook that fades the main camera's background to the step's colour when the step
// opens and back to the colour it had at the start when the step closes, over 25 frames.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "lessons/older/SOBase.h"

namespace eng {
class Camera;
}

namespace tomo {

class SOCameraColor : public SOBase {
    TOMO_COMPONENT(SOCameraColor)

    eng::Color stepColor = eng::Color::black;

    void OnStart() override { FadeTo(stepColor); }
    void OnEnd() override { FadeTo(defaultColor); }

    eng::Color savedColor() const { return defaultColor; }
    // The step colour, the saved one and the main camera's background.
    std::string DebugState() const override;

protected:
    void Start() override { TakeDefault(); }

private:
    // The background to restore, taken once (at the start, or at the first opening before it).
    void TakeDefault();
    void FadeTo(eng::Color to);
    // The blends at i / divider for i = 0 .. divider: the first at once, each further one at the
    // end of the next frame, the last exactly `to`.
    eng::Routine Fade(eng::Ref<eng::Camera> camera, eng::Color from, eng::Color to);

    eng::Color defaultColor = eng::Color::black;
    bool defaultTaken_ = false;
    static constexpr int divider = 25;
};

}  // namespace tomo
