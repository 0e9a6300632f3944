#pragma once
// Fades the main colour of the object's material (its own instance) between the main colours
// of two materials; the track's further colour properties follow when the material has them.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct ColorMarkM : TweenMark {
    TOMO_RECORD(ColorMarkM)
    std::shared_ptr<eng::Material> startColor;
    std::shared_ptr<eng::Material> endColor;
};

class ColorControlM : public TweenOf<ColorMarkM> {
    TOMO_COMPONENT(ColorControlM)

    std::vector<std::string> properties;

protected:
    void Calculate() override;
    // The main colour rests on the main colour of the last mark's end material.
    void Idle() override;

private:
    eng::Ref<eng::Renderer> renderer_;
};

}  // namespace tomo
