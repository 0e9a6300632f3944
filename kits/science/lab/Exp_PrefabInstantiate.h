#pragma once
// Makes a copy of a template under its parent while enabled and destroys it when disabled. The
// template's own placement is read relative to that parent; every material of the copy is bound
// again to the shader of its name, and a shader that cannot be found is logged and skipped.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"

namespace tomo {

class Exp_PrefabInstantiate : public eng::Behaviour {
    TOMO_COMPONENT(Exp_PrefabInstantiate)

    std::string targetPrefab;  // the name of a style template
    eng::Ref<eng::SceneObject> instance;

    virtual void Enable();
    virtual void Disable();

protected:
    void OnEnable() override { Enable(); }
    void OnDisable() override { Disable(); }
};

}  // namespace tomo
