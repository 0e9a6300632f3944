/*
 * Blends the main camera's background from whatever it shows now to a target colour, frame by
 * frame. Opening and closing the step share this fade: it first makes sure the original background
 * is saved, then replaces a fade still running.
 */
#include "lessons/older/SOCameraColor.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

TOMO_REGISTER(SOCameraColor, SOBase, fields(stepColor))

namespace {

constexpr const char* kFade = "fade";

std::string Text(eng::Color c) {
    return "(" + eng::FixedList({c.r, c.g, c.b, c.a}, 2) + ")";
}

}  // namespace

void SOCameraColor::TakeDefault() {
    if (defaultTaken_) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    defaultColor = cam->backgroundColor;
    defaultTaken_ = true;
}

void SOCameraColor::FadeTo(eng::Color to) {
    TakeDefault();
    // Without this stop, a step closed in mid-fade would leave two routines writing the background
    // in turn.
    StopRoutine(eng::Name(kFade));
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    StartRoutine(Fade(eng::Ref<eng::Camera>(cam), cam->backgroundColor, to), eng::Name(kFade));
}

eng::Routine SOCameraColor::Fade(eng::Ref<eng::Camera> camera, eng::Color from, eng::Color to) {
    for (int i = 0; i <= divider; ++i) {
        eng::Camera* cam = camera.get();
        if (!cam) co_return;
        // With divider 25, i = 5 gives 5 / 25 = 0.2 of the way; the cast keeps that from being
        // integer division.
        cam->backgroundColor = i == divider ? to : eng::Color::Lerp(from, to, static_cast<float>(i) / divider);
        if (i < divider) co_await eng::EndOfFrame();
    }
}

std::string SOCameraColor::DebugState() const {
    std::string s = "step=" + Text(stepColor) + " saved=" + Text(defaultColor);
    if (const eng::Camera* cam = eng::Camera::main()) s += " background=" + Text(cam->backgroundColor);
    return s;
}

}  // namespace tomo
