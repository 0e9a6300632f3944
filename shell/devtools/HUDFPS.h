#pragma once
// The frame-rate read-out: the mean of (time scale / frame time) over each update interval,
// shown as "60.00 FPS" in the object's screen text. One instance lives across scene loads; a
// later one removes itself.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/ui/text/ScreenText.h"

namespace tomo {

class HUDFPS : public eng::Behaviour {
    TOMO_COMPONENT(HUDFPS)

    static constexpr const char* objectName = "HUDFPSobj";

    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    std::string currentFPS;
    eng::Ref<eng::ui::ScreenText> myText;

    // One frame of `frameTime` seconds at `timeScale` (Update passes the engine's).
    void Tick(float frameTime, float timeScale);

protected:
    void Start() override;
    void Update() override;

private:
    bool removed_ = false;
};

}  // namespace tomo
