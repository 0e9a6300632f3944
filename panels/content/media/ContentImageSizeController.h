#pragma once
// Sizes a content image row: as wide as the row allows up to the picture's own width, as high as
// that width keeps the picture's proportions, at most a share of the screen height.
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class ContentImageSizeController : public eng::Behaviour {
    TOMO_COMPONENT(ContentImageSizeController)

    eng::Ref<eng::Image> myImage;
    eng::Ref<eng::LayoutElement> myLayout;
    eng::Ref<eng::RectTransform> myTransform;
    float maxScreenHeightPerc = 0.6f;
    bool initialized = false;

    void SetPreferedSize();

protected:
    void Update() override { SetPreferedSize(); }

private:
    void Init();
};

}  // namespace tomo
