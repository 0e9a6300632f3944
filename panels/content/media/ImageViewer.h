#pragma once
// The full-screen image viewer over the lesson interface, made from the style template
// "ImageViewer" on first use (closed, under the overlay canvas). Showing a picture hands it to the
// template's minimap, which shows it unzoomed and centred, and opens the viewer.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/content/media/ViewerMinimap.h"

namespace tomo {

class ImageViewer : public eng::Behaviour {
    TOMO_COMPONENT(ImageViewer)

    static constexpr const char* templateName = "ImageViewer";

    eng::Ref<ViewerMinimap> minimap;
    eng::Ref<eng::RectTransform> myTransform;
    bool isOpen = false;
    // The resource path of the picture shown.
    std::string imagePath;

    // The viewer, made (closed) under the overlay canvas on first use; null, with a warning, when
    // the style has no viewer template.
    static ImageViewer* Instance();
    // Shows a sprite (resource path) and opens the viewer.
    static void SetSprite(const std::string& path);
    // Shows a texture resource whole and opens the viewer; a path that names no texture opens
    // nothing (false).
    static bool SetTexture(const std::string& texturePath);
    static void Open();
    static void Close();
    // Bound to the viewer's close button.
    void CloseViewer() { Close(); }
};

}  // namespace tomo
