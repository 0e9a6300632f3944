#pragma once
// The full-screen image viewer over the lesson interface, made from the style template
// "ImageViewer". This holds what the step content's "ImageViewer:" links need: the viewer is made
// on first use, shows a picture on its image "ViewerImage" and opens or closes; the zoom and the
// minimap are not part of it yet.
#include <string>

#include "engine/core/Engine.h"

namespace tomo {

class ImageViewer : public eng::Behaviour {
    TOMO_COMPONENT(ImageViewer)

    static constexpr const char* templateName = "ImageViewer";

    bool isOpen = false;
    // The resource path of the picture shown.
    std::string imagePath;

    // The viewer, made (closed) under the overlay canvas on first use; null, with a warning, when
    // the style has no viewer template.
    static ImageViewer* Instance();
    // Shows the picture at a resource path and opens the viewer.
    static void SetSprite(const std::string& path);
    static void Open();
    static void Close();
    // Bound to the viewer's close button.
    void CloseViewer() { Close(); }
};

}  // namespace tomo
