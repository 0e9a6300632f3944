/*
 * Writes the colour anew on each update, so a change of `colorInfluence` by another component
 * shows without a call.
 */
#include "camera/viewports/SetCameraBackgroundColor.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"

namespace tomo {

TOMO_REGISTER(SetCameraBackgroundColor, eng::Behaviour, fields(colorInfluence, targetColor))

std::string SetCameraBackgroundColor::DebugState() const {
    return "influence=" + eng::FixedText(colorInfluence, 2);
}

void SetCameraBackgroundColor::Update() {
    eng::Camera* main = eng::Camera::main();
    if (!main) return;
    // Alpha isn't scaled: the default colour at influence 0.5 gives (0, 0.5, 0.5, 1).
    main->backgroundColor = eng::Color{targetColor.r * colorInfluence, targetColor.g * colorInfluence,
                                       targetColor.b * colorInfluence, 1};
}

}  // namespace tomo
