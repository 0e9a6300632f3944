#pragma once
// Shows or hides the object's renderer.
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct RendererMark : TweenMark {
    TOMO_RECORD(RendererMark)
    bool rendererActive = true;
};

class RendererControl : public TweenOf<RendererMark> {
    TOMO_COMPONENT(RendererControl)

protected:
    void Calculate() override;
    void Idle() override {}
};

}  // namespace tomo
