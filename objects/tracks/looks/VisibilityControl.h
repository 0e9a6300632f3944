#pragma once
// Fades the alpha of the object's material's main colour; red, green and blue stay.
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct VisibilityMark : TweenMark {
    TOMO_RECORD(VisibilityMark)
    float startAlpha = 1;
    float endAlpha = 1;
};

class VisibilityControl : public TweenOf<VisibilityMark> {
    TOMO_COMPONENT(VisibilityControl)

protected:
    void Calculate() override;
    // The alpha rests on the last mark's end alpha.
    void Idle() override;

private:
    eng::Ref<eng::Renderer> renderer_;
    void SetAlpha(float alpha);
};

}  // namespace tomo
