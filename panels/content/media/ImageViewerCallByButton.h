#pragma once
// Bound to a button: shows the sprite of an image of the scene in the full-screen viewer.
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tomo {

class ImageViewerCallByButton : public eng::Behaviour {
    TOMO_COMPONENT(ImageViewerCallByButton)

    eng::Ref<eng::Image> targetImage;

    void CallViewer();
};

}  // namespace tomo
