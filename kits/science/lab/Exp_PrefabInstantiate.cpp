/*
 * Places one copy of a named template beside this object, under the same parent. Enable does
 * nothing while a copy exists, and Disable clears the reference so that the next Enable can build
 * a new one.
 */
#include "kits/science/lab/Exp_PrefabInstantiate.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(Exp_PrefabInstantiate, eng::Behaviour, fields(targetPrefab, instance), methods(Enable, Disable))

static void RebindShaders(eng::SceneObject* copy) {
    for (eng::Renderer* r : copy->GetComponentsInChildren<eng::Renderer>(true))
        for (auto& m : r->sharedMaterials) {
            if (!m) continue;
            // Looked up first, so a material whose shader is not found keeps the one it has.
            if (!eng::Shader::Find(m->shaderName())) {
                eng::Log::Warning("Shader '" + m->shaderName() + "' not found on " + r->gameObject()->name);
                continue;
            }
            m->SetShader(m->shaderName());
        }
}

void Exp_PrefabInstantiate::Enable() {
    if (targetPrefab.empty() || instance) return;
    auto tmpl = StyleManager::GetTemplate(targetPrefab);
    if (!tmpl) return;
    eng::Transform* parent = transform()->parent();
    eng::SceneObject* copy = eng::Instantiate(*tmpl, nullptr, false);
    if (!copy) return;
    // Read while the copy still has no parent, then reused as local values. A template at (1, 0,
    // 0) under an unrotated, unscaled parent at (5, 0, 0) ends up at (6, 0, 0) in the world.
    const eng::Vector3 p = copy->transform()->position();
    const eng::Quaternion q = copy->transform()->rotation();
    copy->transform()->SetParent(parent, false);
    copy->transform()->SetLocalPosition(p);
    copy->transform()->SetLocalRotation(q);
    RebindShaders(copy);
    instance = copy;
}

void Exp_PrefabInstantiate::Disable() {
    if (eng::SceneObject* copy = instance.get()) eng::Destroy(copy);
    instance = nullptr;
}

}  // namespace tomo
