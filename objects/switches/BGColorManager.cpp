#include "objects/switches/BGColorManager.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace tomo {

TOMO_REGISTER(BGColorManager, eng::Behaviour, methods(SetNewColor))

namespace {

float LargestChannelGap(eng::Color a, eng::Color b) {
    return eng::Mathf::Max(eng::Mathf::Max(eng::Mathf::Abs(a.r - b.r), eng::Mathf::Abs(a.g - b.g)),
                           eng::Mathf::Max(eng::Mathf::Abs(a.b - b.b), eng::Mathf::Abs(a.a - b.a)));
}

}  // namespace

void BGColorManager::Start() {
    mainCamera = eng::Camera::main();
    if (eng::Camera* camera = mainCamera.get()) defaultColor = newColor = camera->backgroundColor;
}

void BGColorManager::Update() {
    eng::Camera* camera = mainCamera.get();
    if (!camera || camera->backgroundColor == newColor) return;
    const eng::Color next = eng::Color::Lerp(camera->backgroundColor, newColor, kStep);
    // A fixed share of the gap never closes it: snap once the rest is below what shows.
    camera->backgroundColor = LargestChannelGap(next, newColor) < kArrivedDistance ? newColor : next;
}

}  // namespace tomo
