/*
 * Runs a small state machine, one step per render of the camera on this object. Movement of the
 * main camera or ResetPhoto clears isPhotoTaken and restarts frameBuffer; later renders count it
 * down until bufferReady is set, and the next one copies both pictures, blends them and shows the
 * photo. After that nothing is computed until the next movement or reset, so a field changed
 * directly shows only in the next photo.
 */
#include "kits/science/images/CustomCompositeBlur.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "kits/science/images/BlurDisplay.h"

namespace tomo {

TOMO_REGISTER(CustomCompositeBlur, eng::Behaviour,
              fields(targetMaterial, blurredTexture, normalImage, normalCamera, loadingIndicator, blurType, blurArea,
                     viewBlurArea, ammount, pixelRange, maskThreshold, frameBuffer, bufferReady, isPhotoTaken),
              caps((ammount, kMostBlurRadius), (pixelRange, kMostBlurRadius)),
              methods(APon, APoff, ResetPhoto, SetMode, SetBlurAmmount))

namespace {
constexpr float kRestSeconds = 0.6f;
}

void CustomCompositeBlur::Start() {
    camera_ = GetComponent<eng::Camera>();
    if (camera_) callback_ = camera_->AddAfterRender([this](eng::Camera&) { AfterRender(); });
}

void CustomCompositeBlur::OnDestroy() {
    if (camera_) camera_->RemoveAfterRender(callback_);
}

void CustomCompositeBlur::APon() {
    viewBlurArea = true;
    ResetPhoto();
}

void CustomCompositeBlur::APoff() {
    viewBlurArea = false;
    ResetPhoto();
}

void CustomCompositeBlur::ResetPhoto() {
    isPhotoTaken = false;
    bufferReady = false;
    frameBuffer = 1;
    // Makes the next render count as a movement unless the main camera stands exactly at zero, so
    // the wait is normally kRestSeconds; the 1 above holds only for a camera at the origin or when
    // there is none.
    oldCameraPosition_ = eng::Vector3::zero;
}

void CustomCompositeBlur::SetMode(int mode) {
    // The order differs from the enum, so mode cannot simply be cast: 0 is PixelSkip here but
    // Linear in BlurType.
    static constexpr BlurType kModes[] = {BlurType::PixelSkip, BlurType::Linear, BlurType::Cross};
    if (mode >= 0 && mode < 3) blurType = kModes[mode];
    ResetPhoto();
}

// qt is a change, not the new radius: from 3, a qt of 2 gives 5 and one of -5 gives 1.
void CustomCompositeBlur::SetBlurAmmount(int qt) {
    // A radius of 0 divides by zero and one below 0 writes outside the picture; one past the cap
    // is cut to it, set by name so that the field's warning says so.
    const long long wanted = std::clamp(static_cast<long long>(ammount) + qt, 1LL,
                                        static_cast<long long>(std::numeric_limits<int>::max()));
    eng::TypeOf<CustomCompositeBlur>().FindField("ammount")->set(static_cast<eng::Object*>(this),
                                                                 eng::Value(static_cast<int>(wanted)));
    ResetPhoto();
}

void CustomCompositeBlur::AfterRender() {
    if (!gotReference_) {
        targetImage_ = FindCameraEffectImage();
        gotReference_ = true;
    }
    ExecuteBlurFunction();
}

void CustomCompositeBlur::InitializeTexture() {
    // Read once, at the first render: a background colour changed later does not reach the key.
    filterColor_ = normalCamera ? normalCamera->backgroundColor : eng::Color::black;
    farRender_ = std::make_shared<eng::Texture2D>(blurredTexture ? blurredTexture->width() : 0,
                                                  blurredTexture ? blurredTexture->height() : 0);
    maskRender_ = std::make_shared<eng::Texture2D>(normalImage ? normalImage->width() : 0,
                                                   normalImage ? normalImage->height() : 0);
    if (eng::Camera* main = eng::Camera::main()) {
        mainCamera_ = main->transform();
        oldCameraPosition_ = main->transform()->position();
    }
    initialized_ = true;
}

bool CustomCompositeBlur::isCameraMoving() {
    if (!mainCamera_) return false;
    const eng::Vector3 p = mainCamera_->position();
    // An exact comparison, so the smallest change of position restarts the full wait; turning the
    // camera on the spot does not.
    if (p == oldCameraPosition_) return false;
    oldCameraPosition_ = p;
    isPhotoTaken = false;
    frameBuffer = kRestSeconds;
    if (loadingIndicator) loadingIndicator->SetActive(true);
    return true;
}

void CustomCompositeBlur::ExecuteBlurFunction() {
    if (!initialized_) InitializeTexture();
    const bool moving = isCameraMoving();
    if (moving || isPhotoTaken || !bufferReady) {
        if (isPhotoTaken || bufferReady) {
            bufferReady = false;
        } else {
            // With 0.15 s per render the initial 0.2 falls to 0.05 and then below 0: the second
            // render sets bufferReady and the third takes the photo.
            frameBuffer -= eng::Time::deltaTime();
            if (frameBuffer <= 0) {
                frameBuffer = 0;
                bufferReady = true;
            }
        }
        return;
    }
    CaptureRenderTexture(normalImage, *maskRender_);
    CaptureRenderTexture(blurredTexture, *farRender_);
    CompositeBlend blend{blurType, blurArea, filterColor_, maskThreshold, pixelRange, viewBlurArea};
    final_ = blend.MakeTextureBlend(*farRender_, *maskRender_, std::max(ammount, 1));
    ShowResult(final_, targetImage_.get(), targetMaterial.get());
    isPhotoTaken = true;
    ++photos_;
    if (loadingIndicator) loadingIndicator->SetActive(false);
    frameBuffer = 0;
}

}  // namespace tomo
