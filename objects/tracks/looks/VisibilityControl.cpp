/*
 * Fades the object's own material through SetAlpha: Calculate passes a blend of the mark's two
 * alphas, Idle the end alpha. Without a material both do nothing.
 */
#include "objects/tracks/looks/VisibilityControl.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/tracks/placement/TrackTargets.h"

namespace tomo {

TOMO_REGISTER(VisibilityMark, TweenMark, fields(startAlpha, endAlpha))
TOMO_REGISTER(VisibilityControl, Tween, fields(marks))

void VisibilityControl::SetAlpha(float alpha) {
    eng::Material* material = OwnMaterial(*this, renderer_);
    if (!material) return;
    // Only the alpha of this copy is changed before it is written back, which keeps the other
    // channels.
    eng::Color c = material->color();
    c.a = alpha;
    material->SetColor(c);
}

void VisibilityControl::Calculate() {
    if (const VisibilityMark* m = mark()) SetAlpha(Interpolate(m->startAlpha, m->endAlpha, DeviationOf(*m)));
}

void VisibilityControl::Idle() {
    if (const VisibilityMark* m = mark()) SetAlpha(m->endAlpha);
}

}  // namespace tomo
