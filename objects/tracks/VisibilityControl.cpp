/*
 * Fades the alpha of the object's own material: Calculate blends the mark's two alphas, Idle sets
 * the end alpha, and both write through SetAlpha.
 */
#include "objects/tracks/VisibilityControl.h"

#include "engine/core/TypeBuilder.h"
#include "objects/tracks/TrackTargets.h"

namespace tomo {

TOMO_REGISTER(VisibilityMark, TweenMark, fields(startAlpha, endAlpha))
TOMO_REGISTER(VisibilityControl, Tween, fields(marks))

void VisibilityControl::SetAlpha(float alpha) {
    auto material = OwnMaterial(*this);
    if (!material) return;
    // The whole colour is read first so that red, green and blue survive the write.
    eng::Color c = material->color();
    c.a = alpha;
    material->SetColor(c);
}

void VisibilityControl::Calculate() {
    if (const VisibilityMark* m = mark()) SetAlpha(Interpolate(m->startAlpha, m->endAlpha, GetDeviation()));
}

void VisibilityControl::Idle() {
    if (const VisibilityMark* m = mark()) SetAlpha(m->endAlpha);
}

}  // namespace tomo
