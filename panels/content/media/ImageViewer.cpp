/*
 * Keeps one full-screen picture viewer, built from a style template by the first call that needs
 * it, and passes pictures on to it. SetTexture() checks that the resource exists and goes on to
 * SetSprite(), which opens the viewer and gives the path to the minimap or, without one, to a
 * plain image. Open() and Close() keep isOpen in step with the active state of the object.
 */
#include "panels/content/media/ImageViewer.h"

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

TOMO_REGISTER(ImageViewer, eng::Behaviour, fields(minimap, myTransform, isOpen, imagePath), methods(CloseViewer))

ImageViewer* ImageViewer::Instance() {
    if (auto* live = eng::RememberedInstanceOf<ImageViewer>()) return live;
    auto t = StyleManager::GetTemplate(templateName);
    if (!t) {
        eng::Log::Warning("No ImageViewer template in the style; images cannot be shown full screen");
        return nullptr;
    }
    eng::SceneObject* viewer = eng::Instantiate(*t, CanvasManager::GetOverlayCanvasGO(), false);
    if (!viewer) return nullptr;
    viewer->name = templateName;
    ImageViewer* component = viewer->GetComponent<ImageViewer>();
    if (!component) component = viewer->AddComponent<ImageViewer>();
    component->myTransform = static_cast<eng::RectTransform*>(viewer->transform());
    // A minimap already referenced by the template's component is kept; the search only fills an
    // empty reference.
    if (!component->minimap) component->minimap = viewer->GetComponentInChildren<ViewerMinimap>(true);
    // Remember first, then close: Close() reaches the viewer only through the remembered instance.
    eng::RememberInstance(component);
    Close();
    return component;
}

void ImageViewer::SetSprite(const std::string& path) {
    ImageViewer* viewer = Instance();
    if (!viewer) return;
    viewer->imagePath = path;
    // Opening comes first, so the minimap, which works from rectangle sizes and the scroll
    // position, gets its picture on a viewer that is already active.
    Open();
    if (viewer->minimap) {
        viewer->minimap->SetSprite(path);
    } else if (eng::SceneObject* picture = viewer->gameObject()->FindDescendant("ViewerImage", true, false)) {
        // A template without a minimap shows the picture on its image "ViewerImage".
        if (auto* image = picture->GetComponent<eng::Image>()) image->sprite = path;
    }
}

bool ImageViewer::SetTexture(const std::string& texturePath) {
    // The loaded texture is used only as proof that the path is good; the viewer itself receives
    // the path.
    if (!QorResources::Load<eng::Texture2D>(texturePath)) return false;
    // Sprites are resolved from the same resource path: the whole texture, pivot at its corner.
    SetSprite(texturePath);
    return true;
}

void ImageViewer::Open() {
    ImageViewer* viewer = Instance();
    if (!viewer || viewer->isOpen) return;
    viewer->gameObject()->SetActive(true);
    viewer->isOpen = true;
    viewer->gameObject()->SetAsLastSibling();
}

void ImageViewer::Close() {
    ImageViewer* viewer = eng::RememberedInstanceOf<ImageViewer>();
    if (!viewer) return;
    viewer->isOpen = false;
    viewer->gameObject()->SetActive(false);
}

}  // namespace tomo
