#pragma once
// What the blur components share: the interface image registered as "CameraEffectImage", copying
// render textures into processor textures, and showing a result (a sprite over the whole picture,
// pivot at the lower left, on the image; the main texture of an optional material).
#include <memory>

#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"

namespace tomo {

inline constexpr const char* kCameraEffectImage = "CameraEffectImage";

// The image on the object registered as "CameraEffectImage" (the registry logs when none is).
eng::Image* FindCameraEffectImage();

// Copies a render texture into `into` (resized to it) through the active target, which is
// restored afterwards.
void CaptureRenderTexture(const std::shared_ptr<eng::RenderTexture>& from, eng::Texture2D& into);

void ShowResult(const std::shared_ptr<eng::Texture2D>& result, eng::Image* image, eng::Material* material);

}  // namespace tomo
