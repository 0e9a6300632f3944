/*
 * Grows a line behind a moving object and cuts it back as it goes. Update lets Extend take in the
 * current position, then either cuts the line to its newest point after a pause or has Keep thin
 * and trim it. lastUpdateTime is stamped only when a frame gets through these steps, so frames
 * that end early count towards the pause. The line sits on a child made through start_, and Update
 * does nothing without it.
 */
#include "kits/math/geometry/PathTracer.h"

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "objects/animation/AnimatorControl.h"

namespace tomo {

TOMO_REGISTER(PathTracer, eng::Behaviour,
              fields(traceSize, traceWidthAtBase, traceWidthAtTail, traceMaterial, vanishTime, lookAtParentColor,
                     useObjectRenderer, maxContinuousDistance, animationControl),
              caps((traceSize, kMostTraceSize)), methods(Clear))

namespace {
constexpr float kPauseSeconds = 0.5f;
}

void PathTracer::Start() { StartUp(); }

void PathTracer::StartUp() {
    // The tail width goes first because the line's start is its oldest point.
    AnnotationLineRenderer* l = start_.MakeLine(*gameObject(), traceWidthAtTail, traceWidthAtBase, traceMaterial);
    line = l;
    if (!l) return;
    l->SetPosition(0, transform()->position());
    lastUpdateTime = eng::Time::time();
    vanishTimeCounter = 0;
}

void PathTracer::Clear() {
    if (AnnotationLineRenderer* l = line.get()) l->RemoveAllPointsBefore(l->count());
    // The old child must go before StartUp, since MakeLine overwrites the reference DropLine
    // needs.
    start_.DropLine();
    line.reset();
    StartUp();
}

void PathTracer::SetTraceMaterial(std::shared_ptr<eng::Material> material) {
    if (AnnotationLineRenderer* l = line.get()) l->SetMaterial(std::move(material));
}

eng::LineRenderer* PathTracer::traceLine() const {
    const AnnotationLineRenderer* l = line.get();
    return l ? l->lineRenderer() : nullptr;
}

void PathTracer::Update() {
    AnnotationLineRenderer* l = line.get();
    if (!l) return;
    if (lookAtParentColor) start_.CopyParentColour(*gameObject(), traceMaterial);
    const float now = eng::Time::time();
    if (!Extend()) return;
    // Extend runs before this test, so the point that survives the cut can be the one just added,
    // not the last from before the pause.
    if (now - lastUpdateTime > kPauseSeconds) {
        l->RemoveAllPointsBefore(l->count() - 1);
    } else if (!Keep()) {
        return;
    }
    lastUpdateTime = now;
}

bool PathTracer::Extend() {
    AnnotationLineRenderer* l = line.get();
    const eng::Vector3 here = transform()->position();
    if (l->count() == 0) {
        l->SetPosition(0, here);
        return true;
    }
    float d = maxContinuousDistance;
    if (AnimatorControl* anim = animationControl.get()) d *= anim->GetAnimationVelocity();
    const float moved = eng::Vector3::Distance(here, l->GetPositions().back());
    if (moved <= minDist) return true;
    // With a limit of 2 and an animation velocity of 1.5, d is 3: a move of 2.5 is appended, while
    // one of 4 is not and restarts the trail below. A limit of 0 appends every move past minDist.
    if (maxContinuousDistance == 0 || moved < d) l->SetPosition(l->count(), here);
    if (eng::Vector3::Distance(here, l->GetPositions().back()) > d) {  // a jump: restart here
        l->RemoveAllPointsBefore(l->count() - 1);
        l->SetPosition(0, here);
        return false;
    }
    return true;
}

bool PathTracer::Keep() {
    AnnotationLineRenderer* l = line.get();
    if (useObjectRenderer) {
        const auto* own = GetComponent<eng::Renderer>();
        if (own && !own->enabled()) {
            l->RemoveAllPointsBefore(l->count() - 1);
            return false;
        }
    }
    if (vanishTime > 0 && l->count() > 1) {
        // One point, the oldest, goes per interval. With vanishTime 0.1 and frames of 0.04 s, the
        // counter reaches 0.12 after three frames and the fourth drops a point.
        if (vanishTimeCounter > vanishTime) {
            vanishTimeCounter = 0;
            l->RemoveAllPointsBefore(1);
        }
        vanishTimeCounter += eng::Time::deltaTime();
    }
    Trim();
    return true;
}

// Keeps the shortest run of newest points whose length exceeds traceSize, and at most
// kMostPoints of them.
void PathTracer::Trim() {
    AnnotationLineRenderer* l = line.get();
    if (l->count() > kMostPoints) l->RemoveAllPointsBefore(l->count() - kMostPoints);
    const float most = traceSize < kMostTraceSize ? traceSize : kMostTraceSize;
    const auto& p = l->GetPositions();
    float sum = 0;
    for (int i = l->count() - 1; i >= 1; --i) {
        // With traceSize 6 and points 4 apart, sum is 8 at the third newest point, so three points
        // stay.
        if (sum > most) {
            l->RemoveAllPointsBefore(i);
            return;
        }
        sum += eng::Vector3::Distance(p[static_cast<size_t>(i)], p[static_cast<size_t>(i - 1)]);
    }
}

std::string PathTracer::DebugState() const {
    const AnnotationLineRenderer* l = line.get();
    return "trail " + std::to_string(l ? l->count() : 0) + " points";
}

}  // namespace tomo
