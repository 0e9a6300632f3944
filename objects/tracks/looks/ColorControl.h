#pragma once
// Fades the main colour of the object's material (its own instance) between two colours; the
// same colour also goes to the mark's further colour properties that the material has.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct ColorMark : TweenMark {
    TOMO_RECORD(ColorMark)
    eng::Color startColor = eng::Color::white;
    eng::Color endColor = eng::Color::white;
    std::vector<std::string> properties;
};

class ColorControl : public TweenOf<ColorMark> {
    TOMO_COMPONENT(ColorControl)

protected:
    void Calculate() override;
    // The main colour rests on the last mark's end colour.
    void Idle() override;

private:
    eng::Ref<eng::Renderer> renderer_;
};

// Sets the colour on the material's main colour and on each named property it has.
void ApplyColor(eng::Material& material, eng::Color color, const std::vector<std::string>& properties);

}  // namespace tomo
