#pragma once
// A depth-of-field photo computed on the processor each time the main camera comes to rest: after
// 0.6 s without movement (0.2 s at start) the mask camera's picture tells near objects from the
// background and one group is blurred from the far picture; the photo goes to the image
// registered as "CameraEffectImage" (and the main texture of targetMaterial). A loading indicator
// shows while a photo is pending. Runs after every render of the camera on its object.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"
#include "kits/science/images/BlurKernels.h"

namespace tomo {

class CustomCompositeBlur : public eng::Behaviour {
    TOMO_COMPONENT(CustomCompositeBlur)

    using BlurType = tomo::BlurType;
    using BlurSection = tomo::BlurSection;

    std::shared_ptr<eng::Material> targetMaterial;
    std::shared_ptr<eng::RenderTexture> blurredTexture;  // the far picture
    std::shared_ptr<eng::RenderTexture> normalImage;     // the mask camera's picture
    eng::Ref<eng::Camera> normalCamera;                  // its background colour is the mask key
    eng::Ref<eng::SceneObject> loadingIndicator;
    BlurType blurType = BlurType::PixelSkip;
    BlurSection blurArea = BlurSection::Far;
    bool viewBlurArea = false;
    int ammount = 3;  // radius and untouched border, at least 1
    int pixelRange = 2;
    float maskThreshold = 0.05f;
    float frameBuffer = 0.2f;
    bool bufferReady = false;
    bool isPhotoTaken = false;

    void APon();
    void APoff();
    void ResetPhoto();
    // 0 PixelSkip, 1 Linear, 2 Cross; other values keep the kind. Then ResetPhoto.
    void SetMode(int mode);
    void SetBlurAmmount(int qt);
    // One step after the camera has rendered (its after-render callback).
    void AfterRender();
    const std::shared_ptr<eng::Texture2D>& final() const { return final_; }
    int photosTaken() const { return photos_; }
    eng::Image* targetImage() const { return targetImage_.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool isCameraMoving();
    void ExecuteBlurFunction();
    void InitializeTexture();

    eng::Ref<eng::Image> targetImage_;
    bool gotReference_ = false;
    bool initialized_ = false;
    eng::Color filterColor_;
    eng::Ref<eng::Transform> mainCamera_;
    eng::Vector3 oldCameraPosition_;
    std::shared_ptr<eng::Texture2D> farRender_, maskRender_, final_;
    int callback_ = 0;
    eng::Ref<eng::Camera> camera_;
    int photos_ = 0;
};

}  // namespace tomo
