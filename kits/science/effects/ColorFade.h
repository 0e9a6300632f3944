#pragma once
// Fades the colour of a renderer's own material from `fromColor` to `toColor`: the colour holds
// `fromColor` for `waitTime` seconds after Play, then moves linearly to `toColor` until `timeout`
// seconds after Play; one frame after the time is up the fade stops and "ColorFadeEnd" (no
// argument, no receiver required) goes to its own object. Every fade of `links` plays with it.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class ColorFade : public eng::Behaviour {
    TOMO_COMPONENT(ColorFade)

    eng::Color fromColor = eng::Color::white;
    eng::Color toColor = eng::Color::white;
    float timeout = 1;   // seconds from Play to the end of the fade
    float waitTime = 0;  // seconds from Play to the start of the change
    eng::Ref<eng::Renderer> render;  // empty: the renderer on its own object
    bool autoPlay = false;
    bool inverted = false;  // Reset shows toColor instead of fromColor
    bool resetOnEnable = true;
    std::vector<eng::Ref<ColorFade>> links;

    // Restarts the fade from fromColor (nothing while locked), and every link with it.
    void Play();
    void Stop() { running_ = false; }
    void Lock() { locked_ = true; }
    void Unlock() { locked_ = false; }
    // Stops and unlocks, shows the start colour (toColor when inverted), then plays when autoPlay.
    void Reset();

    bool running() const { return running_; }
    bool locked() const { return locked_; }
    float runningTime() const { return runningTime_; }
    std::string DebugState() const override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Renderer* Target();
    void Show(eng::Color c);

    float runningTime_ = 0;
    bool running_ = false;
    bool locked_ = false;
    bool initialized_ = false;
    bool playing_ = false;  // inside Play: a loop of links stops here instead of recursing
};

}  // namespace tomo
