/*
 * Finds the image that shows a blur, reads render textures back into processor textures and puts
 * finished textures on display. A missing source or result makes its function do nothing.
 */
#include "kits/science/images/BlurDisplay.h"

#include "engine/core/objects/SceneObject.h"
#include "shell/references/ReferenceManager.h"

namespace tomo {

eng::Image* FindCameraEffectImage() {
    eng::SceneObject* o = ReferenceManager::GetReference(kCameraEffectImage);
    return o ? o->GetComponent<eng::Image>() : nullptr;
}

void CaptureRenderTexture(const std::shared_ptr<eng::RenderTexture>& from, eng::Texture2D& into) {
    if (!from) return;
    // Resized only on a difference, so repeated captures of one size keep the same storage.
    if (into.width() != from->width() || into.height() != from->height()) into.Reinitialize(from->width(), from->height());
    auto previous = eng::RenderTexture::active();
    eng::RenderTexture::active() = from;
    into.ReadPixels(eng::Rect{0, 0, static_cast<float>(from->width()), static_cast<float>(from->height())}, 0, 0);
    into.Apply();
    eng::RenderTexture::active() = previous;
}

void ShowResult(const std::shared_ptr<eng::Texture2D>& result, eng::Image* image, eng::Material* material) {
    if (!result) return;
    // Image and material are independent; either may be null. The image gets a new sprite on each
    // call.
    if (image) {
        const eng::Rect whole{0, 0, static_cast<float>(result->width()), static_cast<float>(result->height())};
        image->runtimeSprite = eng::Sprite::Create(result, whole, {0, 0});
    }
    if (material) material->SetMainTexture(result);
}

}  // namespace tomo
