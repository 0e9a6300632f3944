/*
 * Keeps one hover manager per id in an engine-wide registry and has each cast a ray through the
 * mouse every frame to tell the objects it meets. A manager works only after Initialize() has
 * claimed its id, which GetInstance(), OnEnable() or Start() can trigger; once that has succeeded,
 * further calls do nothing.
 */
#include "camera/input/OnCursorOverManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace tomo {

TOMO_REGISTER(OnCursorOverManager, eng::Behaviour, fields(targetCamera, id, targetLayer), methods(TryHit))

namespace {

constexpr float kRayLength = 1000000;

struct Registry {
    std::map<std::string, eng::Ref<OnCursorOverManager>> managers;
};

Registry& R() { return eng::Subsystem<Registry>(); }

OnCursorOverManager* Registered(const std::string& id) {
    auto& m = R().managers;
    auto it = m.find(id);
    // The handle is empty once its manager is destroyed, so the id then counts as free and can be
    // claimed again.
    return it == m.end() ? nullptr : it->second.get();
}

}  // namespace

OnCursorOverManager& OnCursorOverManager::GetInstance(const std::string& id) {
    if (OnCursorOverManager* found = Registered(id)) return *found;
    std::string name = id.empty() ? "OnMouseOverManager" : "OnMouseOverManager_" + id;
    auto* made = eng::SceneObject::CreateManager(name)->AddComponent<OnCursorOverManager>();
    made->Initialize(id);
    return *made;
}

void OnCursorOverManager::Initialize(const std::string& newId) {
    if (initialized) return;
    id = newId;
    OnCursorOverManager* other = Registered(id);
    if (other && other != this) {
        eng::Destroy(this);
        return;
    }
    R().managers[id] = this;
    initialized = true;
}

void OnCursorOverManager::OnEnable() {
    // An empty id is left for later here, because GetInstance() passes the id only after the
    // component has been added; Start() registers a manager that is still unregistered.
    if (!id.empty()) Initialize(id);
    if (!targetCamera) targetCamera = eng::Camera::main();
}

void OnCursorOverManager::Start() {
    if (!initialized) Initialize(id);
}

void OnCursorOverManager::TryHit() {
    eng::Camera* cam = targetCamera.get();
    if (!cam || !initialized) return;  // a duplicate that is destroying itself stays silent
    int mask = targetLayer == nullLayer ? cam->cullingMask : targetLayer;
    eng::Ray ray = cam->ScreenPointToRay(eng::Input::mousePosition());
    eng::Value arg = id.empty() ? eng::Value{} : eng::Value(id);
    // The ray does not stop at the nearest collider, so an object behind another is told as well.
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(ray, kRayLength, mask))
        if (eng::SceneObject* o = hit.gameObject()) o->SendMessage("OnCursorOver", arg, false);
}

}  // namespace tomo
