#pragma once
// Sets the colour (or only the alpha) of a renderer's own material: on its first frame when
// `autoSet`, and whenever it is enabled with a known renderer when `onEnable`.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class ColorSet : public eng::Behaviour {
    TOMO_COMPONENT(ColorSet)

    eng::Color targetColor = eng::Color::white;
    eng::Ref<eng::Renderer> targetRenderer;  // empty: the renderer on its own object
    bool autoSet = true;
    bool alphaOnly = false;  // keep red, green and blue; replace the alpha
    bool onEnable = false;

    void SetColor();

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace tomo
