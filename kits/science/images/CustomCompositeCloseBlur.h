#pragma once
// A continuous composite blur: every few frames (one composite, then frameSkip + 1 counted
// frames) the mask and far pictures are copied and blended, and the result is shown in the image
// registered as "CameraEffectImage" (and targetMaterial). Runs after every render of the camera
// on its object.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"
#include "kits/science/images/BlurKernels.h"

namespace tomo {

class CustomCompositeCloseBlur : public eng::Behaviour {
    TOMO_COMPONENT(CustomCompositeCloseBlur)

    using BlurType = tomo::BlurType;

    std::shared_ptr<eng::Material> targetMaterial;
    std::shared_ptr<eng::RenderTexture> blurredTexture;
    std::shared_ptr<eng::RenderTexture> normalImage;
    eng::Ref<eng::Camera> normalCamera;
    BlurType blurType = BlurType::Linear;
    bool viewBlurArea = false;
    int ammount = 3;
    int frameSkip = 0;
    float maskThreshold = 0.005f;
    float multiplier = 1;

    void AfterRender();
    const std::shared_ptr<eng::Texture2D>& final() const { return final_; }
    int composites() const { return composites_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ExecuteBlurFunction();
    void InitializeTexture();

    eng::Ref<eng::Image> targetImage_;
    bool initialized_ = false;
    bool frameAlternate_ = false;
    int framesToSkip_ = 0;
    eng::Color e_;
    std::shared_ptr<eng::Texture2D> temp_, commonMask_, final_;
    CloseBlendBuffers buffers_;  // reused while the pictures keep their size
    eng::Ref<eng::Camera> camera_;
    int callback_ = 0;
    int composites_ = 0;
};

}  // namespace tomo
