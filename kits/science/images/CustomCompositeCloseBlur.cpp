/*
 * Composites the mask and far pictures from the camera's after-render callback, alternating
 * between one working render and a run of skipped ones. The mask key and the two copy textures are
 * set up at the first render and then kept. The blend writes through buffers_, so final_ stays the
 * same texture while the picture size does.
 */
#include "kits/science/images/CustomCompositeCloseBlur.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "kits/science/images/BlurDisplay.h"

namespace tomo {

TOMO_REGISTER(CustomCompositeCloseBlur, eng::Behaviour,
              fields(targetMaterial, blurredTexture, normalImage, normalCamera, blurType, viewBlurArea, ammount,
                     frameSkip, maskThreshold, multiplier),
              caps((ammount, kMostBlurRadius)))

void CustomCompositeCloseBlur::Awake() { targetImage_ = FindCameraEffectImage(); }

void CustomCompositeCloseBlur::Start() {
    camera_ = GetComponent<eng::Camera>();
    if (camera_) callback_ = camera_->AddAfterRender([this](eng::Camera&) { AfterRender(); });
}

void CustomCompositeCloseBlur::OnDestroy() {
    if (camera_) camera_->RemoveAfterRender(callback_);
}

void CustomCompositeCloseBlur::AfterRender() { ExecuteBlurFunction(); }

void CustomCompositeCloseBlur::InitializeTexture() {
    e_ = normalCamera ? normalCamera->backgroundColor : eng::Color::black;
    temp_ = std::make_shared<eng::Texture2D>(blurredTexture ? blurredTexture->width() : 0,
                                             blurredTexture ? blurredTexture->height() : 0);
    commonMask_ = std::make_shared<eng::Texture2D>(normalImage ? normalImage->width() : 0,
                                                   normalImage ? normalImage->height() : 0);
    initialized_ = true;
}

void CustomCompositeCloseBlur::ExecuteBlurFunction() {
    if (!initialized_) InitializeTexture();
    if (frameAlternate_) {
        // With frameSkip 2 the counter is 0, 1 and 2 on the three skipped renders, and only 1 < 2
        // ends the run. With frameSkip 0 the first test, -1 < 0, already ends it, so at least one
        // render is skipped between composites.
        if (frameSkip - 1 < framesToSkip_) frameAlternate_ = false;
        ++framesToSkip_;
        return;
    }
    CaptureRenderTexture(normalImage, *commonMask_);
    CaptureRenderTexture(blurredTexture, *temp_);
    CloseBlend blend{blurType, e_, maskThreshold, multiplier, viewBlurArea};
    final_ = blend.SimpleBlend(*temp_, *commonMask_, std::max(ammount, 1), buffers_);
    ShowResult(final_, targetImage_.get(), targetMaterial.get());
    ++composites_;
    framesToSkip_ = 0;
    // Reached only while the flag is false, so this starts the next run of skipped renders.
    frameAlternate_ = !frameAlternate_;
}

}  // namespace tomo
