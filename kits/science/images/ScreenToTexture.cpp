/*
 * Renders a camera into an off-screen target, reads the pixels back into a texture, and hands the
 * result to another component. TakeAShot switches the camera on, makes one capture for the texture
 * and another for the sprite, then raises gotATexture_. SetTextureFromCapture polls that flag from
 * Update, takes both results once, and puts the sprite on an image or the texture on a material
 * copy, as isInterface chooses.
 */
#include "kits/science/images/ScreenToTexture.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/ui/Graphic.h"

namespace tomo {

TOMO_REGISTER(ScreenToTexture, eng::Behaviour, methods(TakeAShot))
TOMO_REGISTER(SetTextureFromCapture, eng::Behaviour, fields(isInterface, source, targetShaderProperty),
              methods(SetTextureToMaterial, SetTextureToImage))

void ScreenToTexture::TakeAShot() {
    auto* camera = GetComponent<eng::Camera>();
    if (!camera) {
        eng::Log::Warning("ScreenToTexture on \"" + gameObject()->name + "\": no camera to capture");
        return;
    }
    camera->SetEnabled(true);
    outputTexture_ = SetViewToTexture(kShotSize, kShotSize);
    // This renders a second time, so the sprite is built over its own texture rather than over
    // outputTexture_.
    outputSprite_ = SetViewToSprite(kShotSize, kShotSize);
    // The camera ends up disabled even if it was enabled before the call.
    camera->SetEnabled(false);
    gotATexture_ = true;
}

std::shared_ptr<eng::Texture2D> ScreenToTexture::SetViewToTexture(int width, int height) {
    auto* camera = GetComponent<eng::Camera>();
    if (!camera || width <= 0 || height <= 0) return nullptr;
    // The viewport is widened to the full 0..1 range so the render fills the whole target, and is
    // put back once the pixels are read.
    const eng::Rect viewport = camera->rect;
    camera->rect = eng::Rect{0, 0, 1, 1};
    auto target = std::make_shared<eng::RenderTexture>(width, height, 24);
    target->Create();
    camera->targetTexture = target;
    auto shot = std::make_shared<eng::Texture2D>(width, height, eng::TextureFormat::RGB24);
    camera->Render();
    // ReadPixels copies from the active render target, so the target must be made active after
    // Render and before the read.
    eng::RenderTexture::active() = target;
    shot->ReadPixels(eng::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    shot->Apply();
    // The camera and the active slot both let go of the target before it is released, so neither
    // refers to a released one.
    camera->targetTexture = nullptr;
    eng::RenderTexture::active() = nullptr;
    target->Release();
    camera->rect = viewport;
    shot->name = "output";
    return shot;
}

std::shared_ptr<eng::Sprite> ScreenToTexture::SetViewToSprite(int width, int height) {
    auto shot = SetViewToTexture(width, height);
    if (!shot) return nullptr;
    return eng::Sprite::Create(shot, eng::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0});
}

void SetTextureFromCapture::Update() {
    // Does nothing until the source reports a capture, and nothing again once one has been taken,
    // so a later TakeAShot does not reach this object.
    if (imageTaken_ || !source || !source->gotATexture()) return;
    gottenTexture_ = source->GetTexture();
    gottenSprite_ = source->GetSprite();
    imageTaken_ = true;
    if (isInterface) SetTextureToImage();
    else SetTextureToMaterial();
}

void SetTextureFromCapture::SetTextureToMaterial() {
    auto* renderer = GetComponent<eng::Renderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    // The texture goes into a copy, so other users of the shared material keep their look.
    auto copy = std::make_shared<eng::Material>(*renderer->sharedMaterial());
    if (!copy->HasProperty(targetShaderProperty) && !warned_) {
        warned_ = true;
        eng::Log::Warning("SetTextureFromCapture on \"" + gameObject()->name + "\": the material's shader \"" +
                          copy->shaderName() + "\" has no \"" + targetShaderProperty +
                          "\", so the capture does not show (its main texture is \"_MainTex\")");
    }
    copy->SetTexture(targetShaderProperty, gottenTexture_);
    renderer->SetMaterial(copy);
}

void SetTextureFromCapture::SetTextureToImage() {
    if (auto* image = GetComponent<eng::Image>()) image->runtimeSprite = gottenSprite_;
}

}  // namespace tomo
