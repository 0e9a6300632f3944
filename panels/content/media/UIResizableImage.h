#pragma once
// Lets buttons enlarge and shrink an image in steps of `mathMod`, between 1 and `Max` times the
// scale it had on its first frame.
#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class UIResizableImage : public eng::Behaviour {
    TOMO_COMPONENT(UIResizableImage)

    eng::Ref<eng::RectTransform> trans;
    eng::Vector3 startingScale = eng::Vector3::one;
    float mod = 1;
    float Max = 4;
    float mathMod = 0.2f;

    void ScaleUp();
    void ScaleDown();
    // Sets the factor the next step starts from, leaving the scale as it is.
    void ReScale(float value) { mod = value; }

protected:
    void Start() override;

private:
    void Apply();
    bool started_ = false;
};

}  // namespace tomo
