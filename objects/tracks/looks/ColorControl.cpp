/*
 * Blends the mark's two colours and writes the result to the object's own material. Calculate goes
 * through ApplyColor, which also reaches the named properties, while Idle sets the main colour
 * alone.
 */
#include "objects/tracks/looks/ColorControl.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/tracks/placement/TrackTargets.h"

namespace tomo {

TOMO_REGISTER(ColorMark, TweenMark, fields(startColor, endColor, properties))
TOMO_REGISTER(ColorControl, Tween, fields(marks))

void ApplyColor(eng::Material& material, eng::Color color, const std::vector<std::string>& properties) {
    material.SetColor(color);
    for (const std::string& property : properties)
        if (material.HasProperty(property)) material.SetColor(property, color);
}

void ColorControl::Calculate() {
    const ColorMark* m = mark();
    eng::Material* material = OwnMaterial(*this, renderer_);
    if (!m || !material) return;
    ApplyColor(*material, Interpolate(m->startColor, m->endColor, DeviationOf(*m)), m->properties);
}

void ColorControl::Idle() {
    const ColorMark* m = mark();
    eng::Material* material = OwnMaterial(*this, renderer_);
    // The mark's further properties are not touched and keep the last blended colour.
    if (m && material) material->SetColor(m->endColor);
}

}  // namespace tomo
