#include "camera/viewports/SetCameraBackgroundColor.h"

#include <cstdio>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SetCameraBackgroundColor, eng::Behaviour, fields(colorInfluence, targetColor))

std::string SetCameraBackgroundColor::DebugState() const {
    char text[32];
    std::snprintf(text, sizeof text, "influence=%.2f", colorInfluence);
    return text;
}

void SetCameraBackgroundColor::Update() {
    eng::Camera* main = eng::Camera::main();
    if (!main) return;
    main->backgroundColor = eng::Color{targetColor.r * colorInfluence, targetColor.g * colorInfluence,
                                       targetColor.b * colorInfluence, 1};
}

}  // namespace tomo
