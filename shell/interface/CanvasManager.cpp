/*
 * Finds or makes the three canvases on first request, keeps them in slots, and answers pointer
 * tests against the interface. The static getters go through Instance() to Get(), which looks for
 * a scene object of the right name before it falls back to a style template. Those templates are
 * looked up when the manager is made, so the style has to be chosen before the first canvas
 * request. The pointer tests use the current event system and leave the slots alone.
 */
#include "shell/interface/CanvasManager.h"

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(CanvasManager, eng::Behaviour)

namespace {

// Indexed by Which, so the order must match that enum: Camera is 1 and gives "CameraCanvas".
const char* const kCanvasNames[] = {"OverlayCanvas", "CameraCanvas", "WorldCanvas"};

// Roots are taken in order, each with its descendants, so a match below an earlier root wins over
// a later root of that name.
eng::SceneObject* FindInScene(const char* name) {
    for (eng::SceneObject* root : eng::Engine::Get().activeScene().GetRootObjects()) {
        if (root->name == name) return root;
        if (auto* o = root->FindDescendant(name, true)) return o;
    }
    return nullptr;
}

eng::SceneObject* Make(const eng::Template* t, const char* name) {
    if (!t) {
        eng::Log::Error(std::string("No template for ") + name + " in the style folders");
        return nullptr;
    }
    eng::SceneObject* o = eng::Instantiate(*t);
    if (o) o->name = name;
    return o;
}

}  // namespace

CanvasManager& CanvasManager::Instance() {
    auto [m, origin] = eng::FindOrCreateInstance<CanvasManager>({.objectName = "CanvasManager", .create = true});
    if (origin == eng::InstanceOrigin::CreatedObject || origin == eng::InstanceOrigin::AddedComponent) m->Initialize();
    return *m;
}

void CanvasManager::Initialize() {
    for (int i = 0; i < 3; ++i) templates_[i] = StyleManager::GetTemplate(kCanvasNames[i]);
    eventSystemTemplate_ = StyleManager::GetTemplate("EventSystem");
    eventSystem_ = FindInScene("EventSystem");
}

void CanvasManager::EnsureEventSystem() {
    if (eventSystem_) return;
    // Searched again because the scene may have gained an event system since Initialize(); one is
    // made only if this search fails too.
    eventSystem_ = FindInScene("EventSystem");
    if (!eventSystem_) eventSystem_ = Make(eventSystemTemplate_.get(), "EventSystem");
}

CanvasManager::Slot& CanvasManager::Get(Which which) {
    Slot& slot = slots_[which];
    // The object alone marks a slot as filled. If it has no Canvas, the canvas stays null and
    // later calls do not search for it again.
    if (slot.object) return slot;
    EnsureEventSystem();
    eng::SceneObject* o = FindInScene(kCanvasNames[which]);
    if (!o) o = Make(templates_[which].get(), kCanvasNames[which]);
    slot.object = o;
    eng::Canvas* c = o ? o->GetComponent<eng::Canvas>() : nullptr;
    // Only the camera canvas may carry its Canvas on a child; for the other two it must sit on the
    // named object itself.
    if (o && !c && which == Camera) c = o->GetComponentInChildren<eng::Canvas>(true);
    slot.canvas = c;
    return slot;
}

eng::SceneObject* CanvasManager::GetOverlayCanvasGO() { return Instance().Get(Overlay).object.get(); }
eng::Canvas* CanvasManager::GetOverlayCanvas() { return Instance().Get(Overlay).canvas.get(); }
eng::SceneObject* CanvasManager::GetCameraCanvasGO() { return Instance().Get(Camera).object.get(); }
eng::Canvas* CanvasManager::GetCameraCanvas() { return Instance().Get(Camera).canvas.get(); }
eng::SceneObject* CanvasManager::GetWorldCanvasGO() { return Instance().Get(World).object.get(); }
eng::Canvas* CanvasManager::GetWorldCanvas() { return Instance().Get(World).canvas.get(); }

bool CanvasManager::IsMouseOverGUI() {
    eng::EventSystem* es = eng::EventSystem::current();
    return es && es->IsPointerOverGameObject();
}

bool CanvasManager::IsPointerOverUIObject(eng::Canvas* canvas, eng::Vector2 screenPosition) {
    if (!canvas) return false;
    auto* raycaster = canvas->GetComponent<eng::GraphicRaycaster>();
    eng::EventSystem* es = eng::EventSystem::current();
    if (!raycaster || !es) return false;
    eng::PointerEventData data;
    data.eventSystem = es;
    data.position = screenPosition;
    std::vector<eng::RaycastResult> hits;
    raycaster->Raycast(data, hits);
    return !hits.empty();
}

std::vector<eng::RaycastResult> CanvasManager::GetListOfUIElementsUnderPointer() {
    eng::EventSystem* es = eng::EventSystem::current();
    if (!es) return {};
    return es->RaycastAll(es->mousePosition());
}

}  // namespace tomo
