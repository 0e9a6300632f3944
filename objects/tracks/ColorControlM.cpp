/*
 * Blends the main colours of the current mark's two materials by the deviation and gives the
 * result to the object's own material; when idle it applies the end colour.
 */
#include "objects/tracks/ColorControlM.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "objects/tracks/ColorControl.h"
#include "objects/tracks/TrackTargets.h"

namespace tomo {

TOMO_REGISTER(ColorMarkM, TweenMark, fields(startColor, endColor))
TOMO_REGISTER(ColorControlM, Tween, fields(marks, properties))

void ColorControlM::Calculate() {
    const ColorMarkM* m = mark();
    auto material = OwnMaterial(*this);
    if (!m || !m->startColor || !m->endColor || !material) return;
    ApplyColor(*material, Interpolate(m->startColor->color(), m->endColor->color(), GetDeviation()), properties);
}

void ColorControlM::Idle() {
    const ColorMarkM* m = mark();
    auto material = OwnMaterial(*this);
    // Only the main colour is set here; the further properties keep what Calculate last gave them.
    if (m && m->endColor && material) material->SetColor(m->endColor->color());
}

}  // namespace tomo
