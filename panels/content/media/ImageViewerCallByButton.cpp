/*
 * Hands the sprite path of a chosen image to the full-screen viewer; without a target image it
 * logs an error, disables itself and shows nothing.
 */
#include "panels/content/media/ImageViewerCallByButton.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/content/media/ImageViewer.h"

namespace tomo {

TOMO_REGISTER(ImageViewerCallByButton, eng::Behaviour, fields(targetImage), methods(CallViewer))

void ImageViewerCallByButton::CallViewer() {
    if (!targetImage) {
        eng::Log::Error("ImageViewerCallByButton on " + gameObject()->name + " has no target image");
        SetEnabled(false);
        return;
    }
    // Read at the time of the call, so the viewer gets the image's current sprite.
    ImageViewer::SetSprite(targetImage->sprite);
}

}  // namespace tomo
