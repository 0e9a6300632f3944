/*
 * Start hooks AfterRender to the camera, and a pass then copies the camera's target texture into
 * temp_, blurs it with SimpleBlur when applyBlur is set, and shows the result. Without a target
 * texture the pass ends early and the last result stays. OnDestroy removes the hook because its
 * lambda captures this.
 */
#include "kits/science/images/CustomBlur.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene3d/AssetField.h"
#include "kits/science/images/BlurDisplay.h"
#include "kits/science/images/BlurKernels.h"

namespace tomo {

TOMO_REGISTER(CustomBlur, eng::Behaviour, fields(targetMaterial, applyBlur, lockByKey, crossType, ammount, multiplier),
              caps((ammount, kMostBlurRadius)))

void CustomBlur::Awake() { targetImage_ = FindCameraEffectImage(); }

void CustomBlur::Start() {
    camera_ = GetComponent<eng::Camera>();
    if (camera_) callback_ = camera_->AddAfterRender([this](eng::Camera&) { AfterRender(); });
}

void CustomBlur::OnDestroy() {
    if (camera_) camera_->RemoveAfterRender(callback_);
}

void CustomBlur::AfterRender() {
    if (camera_) temporaryTex_ = camera_->targetTexture;
    if (!lockByKey || eng::Input::GetKey("k")) ExecuteBlurFunction();
}

void CustomBlur::ExecuteBlurFunction() {
    if (!temporaryTex_) return;
    if (!temp_) temp_ = std::make_shared<eng::Texture2D>(temporaryTex_->width(), temporaryTex_->height());
    CaptureRenderTexture(temporaryTex_, *temp_);
    // Without the blur textureToWrite_ is temp_ itself, not a copy, so the next capture changes it
    // too.
    textureToWrite_ = applyBlur ? SimpleBlur(*temp_, std::max(ammount, 1), crossType, multiplier) : temp_;
    ShowResult(textureToWrite_, targetImage_.get(), targetMaterial.get());
}

}  // namespace tomo
