/*
 * Loads a template by its resource path, replaces any earlier instance with a fresh one and
 * rebinds its shaders. EnterStep checks the template before it calls ExitStep, so an entry whose
 * load fails keeps the existing instance, except on a refresh, which destroys it first. instance_
 * links an entry to its leaving.
 */
#include "lessons/setups/state/activation/SSInstantiate.h"

#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(SSInstantiate, StepSetupObj, fields(targetParent, TemplateToInstantiate), methods(EnterStep, ExitStep))

void SSInstantiate::EnterStep() {
    auto tmpl = eng::Resources::LoadTemplate(TemplateToInstantiate);
    if (!tmpl) {
        missingTemplate_("SSInstantiate on " + name() + ": no template \"" + TemplateToInstantiate + "\"");
        return;
    }
    // An entry without a leaving replaces the instance, so at most one is alive.
    ExitStep();
    eng::Transform* parent = targetParent.get();
    eng::SceneObject* made = eng::Instantiate(*tmpl, parent ? parent->gameObject() : nullptr, false);
    instance_ = eng::Ref<eng::SceneObject>(made);
    ResetShaders(made);
}

void SSInstantiate::ExitStep() {
    if (eng::SceneObject* o = instance_.get()) eng::Destroy(o);
    // Cleared at once, so instance() and DebugState report none whether or not the engine has
    // finished destroying the object.
    instance_ = {};
}

void SSInstantiate::ResetShaders(eng::SceneObject* instance) {
    if (!instance) return;
    for (eng::Renderer* r : instance->GetComponentsInChildren<eng::Renderer>(true))
        for (auto& m : r->sharedMaterials) {
            if (!m) continue;
            // Checked first, so that a missing shader leaves the material as it is and the loop
            // goes on to the next one.
            if (!eng::Shader::Find(m->shaderName())) {
                eng::Log::Warning("Shader \"" + m->shaderName() + "\" not found on " + r->gameObject()->name);
                continue;
            }
            m->SetShader(m->shaderName());
        }
}

std::string SSInstantiate::DebugState() const {
    eng::SceneObject* o = instance_.get();
    return "instance=" + (o ? o->Path() : std::string("-"));
}

}  // namespace tomo
