/*
 * Plays a list of images against a clock. Start finds the renderer and works out the total time,
 * Play restarts the clock, and Update advances it and shows the first step whose end lies beyond
 * it. Show is the one place that changes the texture, and it records the step in shown_ so Update
 * can skip repeats.
 */
#include "kits/science/images/TextureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

TOMO_REGISTER(TextureAnimation::TextureToken, void, fields(image, time))
TOMO_REGISTER(TextureAnimation, eng::Behaviour, fields(steps, relativeTime, loop, autoPlay, target),
              methods(Play, SetState))

void TextureAnimation::Start() {
    currTime_ = 0;
    if (!target) target = GetComponent<eng::Renderer>();
    if (!target || steps.empty()) {
        eng::Destroy(this, 0);
        return;
    }
    // Computed here once, so steps or relativeTime changed later do not alter the total.
    totalTime_ = relativeTime ? EndOf(static_cast<int>(steps.size()) - 1) : steps.back().time;
    if (autoPlay) {
        Show(0);
        playing_ = true;
    }
}

float TextureAnimation::EndOf(int step) const {
    if (!relativeTime) return steps[step].time;
    float end = 0;
    // Durations 0.5, 0.25 and 1 give ends at 0.5, 0.75 and 1.75.
    for (int i = 0; i <= step; ++i) end += steps[i].time;
    return end;
}

void TextureAnimation::Play() {
    // The image is left alone here; the next Update picks the step for the new time.
    currTime_ = 0;
    playing_ = true;
}

void TextureAnimation::SetState(int step) {
    if (steps.empty()) return;
    Show(std::clamp(step, 0, static_cast<int>(steps.size()) - 1));
}

void TextureAnimation::Show(int step) {
    if (!target) return;
    target->material()->SetMainTexture(steps[step].image);
    shown_ = step;
}

void TextureAnimation::Update() {
    if (!playing_ || steps.empty()) return;
    currTime_ += eng::Time::deltaTime();
    if (currTime_ > totalTime_) {
        // A list of zero total time cannot wrap: it stops like a list without loop.
        if (loop && totalTime_ > 0) currTime_ = std::fmod(currTime_, totalTime_);
        else playing_ = false;
    }
    // List order decides, so absolute times should ascend. A clock exactly at a step's end already
    // belongs to the next step. Past the last end nothing matches and the image on show stays.
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
        if (EndOf(i) > currTime_) {
            if (i != shown_) Show(i);
            return;
        }
}

}  // namespace tomo
