/*
 * Converts drag deltas into normalised times and replays the animator's states at those times.
 * RotateBy refreshes both times from the animator, stops playback and passes each axis to its
 * scrub method. Separately, Update pauses the animator during annotation editing and keeps the
 * interrupted speed in lastSpeed.
 */
#include "camera/motion/MCTMouseDragScrubAnimation.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"
#include "shell/AnnotationState.h"

namespace tomo {

TOMO_REGISTER(MCTMouseDragScrubAnimation, MCTRotate,
              fields(animator, xLayer, xAnimation, xSensitivity, yLayer, yAnimation, ySensitivity,
                     animatorInitialSpeed))

void MCTMouseDragScrubAnimation::OnEnable() {
    if (eng::Animator* a = animator.get()) a->speed = animatorInitialSpeed;
}

void MCTMouseDragScrubAnimation::Update() {
    eng::Animator* a = animator.get();
    if (!a) return;
    if (annotation_state::editing()) {
        // Only a running animator is recorded; otherwise the second paused frame would overwrite
        // lastSpeed with 0.
        if (a->speed != 0) {
            lastSpeed = a->speed;
            a->speed = 0;
        }
    } else if (a->speed == 0 && lastSpeed != 0) {
        // A stop made by RotateBy while no speed is stored does not get here, so the scrubbed pose
        // stays still.
        a->speed = lastSpeed;
        lastSpeed = 0;
    }
}

bool MCTMouseDragScrubAnimation::ValidLayer(int layer) const {
    eng::Animator* a = animator.get();
    return a && layer >= 0 && layer < a->layerCount();
}

void MCTMouseDragScrubAnimation::RotateBy(eng::Vector3 delta, MCam*) {
    if (!initialized) {
        // Set before the animator check, so that a missing animator is reported only once.
        initialized = true;
        if (!animator) {
            SetEnabled(false);
            eng::Log::Error("Improperly setup MCTMouseDragScrubAnimation, disabling self. (No animator)");
            return;
        }
        xHash = static_cast<int>(std::hash<std::string>{}(xAnimation));
        yHash = static_cast<int>(std::hash<std::string>{}(yAnimation));
    }
    eng::Animator* a = animator.get();
    if (!a) return;
    if (ValidLayer(xLayer)) xNorm = a->GetCurrentAnimatorStateInfo(xLayer).normalizedTime;
    if (ValidLayer(yLayer)) yNorm = a->GetCurrentAnimatorStateInfo(yLayer).normalizedTime;
    a->speed = 0;
    ScrubX(delta.x);
    ScrubY(delta.y);
}

void MCTMouseDragScrubAnimation::ScrubX(float dx) {
    if (!ValidLayer(xLayer)) return;
    eng::Animator* a = animator.get();
    auto info = a->GetCurrentAnimatorStateInfo(xLayer);
    if (info.IsName(xAnimation)) xNorm = info.normalizedTime;
    float width = static_cast<float>(std::max(1, eng::Screen::width()));
    // At sensitivity 1 on a screen 1000 wide, a dx of 100 takes 0.5 to 0.4. The clamp makes a long
    // drag stop at either end instead of wrapping round.
    xNorm = std::clamp(xNorm - dx * xSensitivity / width, 0.0f, 1.0f);
    a->Play(xAnimation, xLayer, xNorm);
    // One state on one layer has a single playback time, so the other axis must not keep an older
    // value.
    if (SameStates()) yNorm = xNorm;
}

void MCTMouseDragScrubAnimation::ScrubY(float dy) {
    if (!ValidLayer(yLayer)) return;
    eng::Animator* a = animator.get();
    auto info = a->GetCurrentAnimatorStateInfo(yLayer);
    if (info.IsName(yAnimation)) yNorm = info.normalizedTime;
    float height = static_cast<float>(std::max(1, eng::Screen::height()));
    yNorm = std::clamp(yNorm + dy * ySensitivity / height, 0.0f, 1.0f);
    a->Play(yAnimation, yLayer, yNorm);
    if (SameStates()) xNorm = yNorm;
}

}  // namespace tomo
