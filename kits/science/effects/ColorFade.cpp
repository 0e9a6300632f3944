#include "kits/science/effects/ColorFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"

namespace tomo {

TOMO_REGISTER(ColorFade, eng::Behaviour,
              fields(fromColor, toColor, timeout, waitTime, render, autoPlay, inverted, resetOnEnable, links),
              methods(Play, Stop, Lock, Unlock, Reset))

eng::Renderer* ColorFade::Target() {
    if (!render) render = GetComponent<eng::Renderer>();
    return render.get();
}

// Works on the renderer's own copy of its material, so the shared material stays as it was.
void ColorFade::Show(eng::Color c) {
    if (eng::Renderer* r = Target()) r->material()->SetColor(c);
}

void ColorFade::Play() {
    if (locked_ || playing_) return;
    playing_ = true;
    running_ = true;
    runningTime_ = timeout;
    Show(fromColor);
    for (auto& link : links)
        if (ColorFade* f = link.get()) f->Play();
    playing_ = false;
}

void ColorFade::Reset() {
    running_ = false;
    locked_ = false;
    Show(inverted ? toColor : fromColor);
    if (autoPlay) Play();
}

void ColorFade::Start() {
    Target();
    if (autoPlay) Play();
    initialized_ = true;
}

void ColorFade::OnEnable() {
    if (initialized_ && resetOnEnable) Reset();
}

void ColorFade::Update() {
    if (!running_) return;
    if (runningTime_ <= 0) {
        // A fade without duration never passed through the change below: it ends at its end colour.
        if (timeout <= 0) Show(toColor);
        running_ = false;
        gameObject()->SendMessage("ColorFadeEnd", {}, false);
        return;
    }
    runningTime_ -= eng::Time::deltaTime();
    // A wait as long as the whole fade (or longer) leaves no time to change: the colour then
    // jumps to toColor when the time is up instead of dividing by zero.
    const float fade = std::max(timeout - waitTime, 0.0f);
    if (runningTime_ > fade) return;
    const float t = fade > 0 ? std::min((fade - runningTime_) / fade, 1.0f) : 1.0f;
    Show(eng::Color::Lerp(fromColor, toColor, t));
}

std::string ColorFade::DebugState() const {
    return std::string(running_ ? "running" : "stopped") + (locked_ ? " locked" : "") +
           " left=" + eng::FixedText(runningTime_, 6);
}

}  // namespace tomo
