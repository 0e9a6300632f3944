#pragma once
// Blurs the whole picture of the camera on its object (its target texture) after each render,
// by default only while the key K is held, and shows it in the image registered as
// "CameraEffectImage" (and targetMaterial). Without applyBlur the picture is shown as it is.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"

namespace tomo {

class CustomBlur : public eng::Behaviour {
    TOMO_COMPONENT(CustomBlur)

    std::shared_ptr<eng::Material> targetMaterial;
    bool applyBlur = false;
    bool lockByKey = true;
    bool crossType = false;
    int ammount = 3;
    float multiplier = 0.87f;

    void AfterRender();
    const std::shared_ptr<eng::Texture2D>& textureToWrite() const { return textureToWrite_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ExecuteBlurFunction();

    eng::Ref<eng::Image> targetImage_;
    std::shared_ptr<eng::RenderTexture> temporaryTex_;
    std::shared_ptr<eng::Texture2D> temp_, textureToWrite_;
    eng::Ref<eng::Camera> camera_;
    int callback_ = 0;
};

}  // namespace tomo
