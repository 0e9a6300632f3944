/*
 * Measures the frame rate and writes it to a screen text once per update interval. Start keeps a
 * single named instance and finds or adds the text component; Update then feeds each frame to
 * Tick, which sums the rates until the interval runs out.
 */
#include "shell/devtools/HUDFPS.h"

#include "engine/text/Culture.h"

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(HUDFPS, eng::Behaviour, fields(updateInterval, currentFPS, myText))

void HUDFPS::Start() {
    eng::SceneObject* first = eng::SceneObject::FindIncludingInactive(objectName);
    if (first && first != gameObject()) {
        removed_ = true;
        eng::Destroy(gameObject());
        return;
    }
    eng::DontDestroyOnLoad(gameObject());
    timeleft = updateInterval;
    gameObject()->name = objectName;
    auto* text = gameObject()->GetComponent<eng::ui::ScreenText>();
    if (!text) text = gameObject()->AddComponent<eng::ui::ScreenText>();
    myText = text;
}

void HUDFPS::Update() {
    if (!removed_) Tick(eng::Time::deltaTime(), eng::Time::timeScale());
}

void HUDFPS::Tick(float frameTime, float timeScale) {
    // A frame of no duration (a paused or stalled clock) would add infinity to the mean.
    if (!(frameTime > 0)) return;
    timeleft -= frameTime;
    // This averages the rates of the frames rather than dividing frames by time: at scale 1,
    // frames of 0.1 and 0.4 seconds give (10 + 2.5) / 2, shown as "6.25 FPS".
    accum += timeScale / frameTime;
    ++frames;
    if (timeleft > 0) return;
    currentFPS = eng::FormatNumber(accum / static_cast<float>(frames), "F2") + " FPS";
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
    if (auto* t = myText.get()) t->text = currentFPS;
}

}  // namespace tomo
