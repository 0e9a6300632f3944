/*
 * Lists the current animation frame of each referenced control and rewrites the whole screen text
 * on every Update. References that resolve to null are skipped, so they leave no blank line, and
 * without a text component nothing is built.
 */
#include "shell/devtools/TimeDebugger.h"

#include "shell/devtools/FloatText.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/animation/AnimatorControl.h"

namespace tomo {

TOMO_REGISTER(TimeDebugger, eng::Behaviour, fields(animControl, text))

std::string TimeDebugger::ReadOut() const {
    std::string out;
    for (const auto& ref : animControl)
        if (AnimatorControl* a = ref.get())
            out += a->gameObject()->name + "->" + FloatText(a->GetCurrentAnimationFrame()) + "\n";
    return out;
}

void TimeDebugger::Update() {
    if (auto* t = text.get()) t->text = ReadOut();
}

}  // namespace tomo
