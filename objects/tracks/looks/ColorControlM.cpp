/*
 * Works like ColorControl, but reads the two colours from materials at each call and takes the
 * property list from the track, so its marks share one list.
 */
#include "objects/tracks/looks/ColorControlM.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "objects/tracks/looks/ColorControl.h"
#include "objects/tracks/placement/TrackTargets.h"

namespace tomo {

TOMO_REGISTER(ColorMarkM, TweenMark, fields(startColor, endColor))
TOMO_REGISTER(ColorControlM, Tween, fields(marks, properties))

void ColorControlM::Calculate() {
    const ColorMarkM* m = mark();
    eng::Material* material = OwnMaterial(*this, renderer_);
    // Both source materials must be set, otherwise the object's colour stays as it was.
    if (!m || !m->startColor || !m->endColor || !material) return;
    ApplyColor(*material, Interpolate(m->startColor->color(), m->endColor->color(), DeviationOf(*m)), properties);
}

void ColorControlM::Idle() {
    const ColorMarkM* m = mark();
    eng::Material* material = OwnMaterial(*this, renderer_);
    // Needs only the end material, so it can act on a mark that Calculate skips for lack of a
    // start.
    if (m && m->endColor && material) material->SetColor(m->endColor->color());
}

}  // namespace tomo
