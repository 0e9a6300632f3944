/*
 * Keeps one full-screen picture viewer, built from a style template when first needed, and opens
 * or closes it by switching its object on and off. SetSprite() records the path, puts it on the
 * picture's image and then opens the viewer.
 */
#include "panels/content/ImageViewer.h"

#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "shell/CanvasManager.h"
#include "shell/StyleManager.h"

namespace tomo {

TOMO_REGISTER(ImageViewer, eng::Behaviour, fields(isOpen, imagePath), methods(CloseViewer))

ImageViewer* ImageViewer::Instance() {
    if (auto* live = eng::RememberedInstanceOf<ImageViewer>()) return live;
    auto t = StyleManager::GetTemplate(templateName);
    if (!t) {
        eng::Log::Warning("No ImageViewer template in the style; images cannot be shown full screen");
        return nullptr;
    }
    eng::SceneObject* viewer = eng::Instantiate(*t, CanvasManager::GetOverlayCanvasGO(), false);
    viewer->name = templateName;
    ImageViewer* component = viewer->GetComponent<ImageViewer>();
    if (!component) component = viewer->AddComponent<ImageViewer>();
    // Must come before Close(), which finds the viewer through the remembered instance. In the
    // other order Close() would find nothing to switch off.
    eng::RememberInstance(component);
    Close();
    return component;
}

void ImageViewer::SetSprite(const std::string& path) {
    ImageViewer* viewer = Instance();
    if (!viewer) return;
    viewer->imagePath = path;
    if (eng::SceneObject* picture = viewer->gameObject()->FindDescendant("ViewerImage", true, false))
        if (auto* image = picture->GetComponent<eng::Image>()) image->sprite = path;
    Open();
}

void ImageViewer::Open() {
    ImageViewer* viewer = Instance();
    // An open viewer returns here, so a new picture replaces the old one without reordering the
    // canvas.
    if (!viewer || viewer->isOpen) return;
    viewer->gameObject()->SetActive(true);
    viewer->isOpen = true;
    viewer->gameObject()->SetAsLastSibling();
}

void ImageViewer::Close() {
    // Looks the viewer up instead of calling Instance(), so closing does not build one.
    ImageViewer* viewer = eng::RememberedInstanceOf<ImageViewer>();
    if (!viewer) return;
    viewer->isOpen = false;
    viewer->gameObject()->SetActive(false);
}

}  // namespace tomo
