/*
 * Resolves each record's class name to a registered behaviour type, then enables or disables the
 * component of that type on the listed objects. Entering and leaving share Apply and differ only
 * in its flag.
 */
#include "lessons/setups/state/activation/SSActivateBehaviour.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(BehaviourTypes, void, fields(desiredType, objects, disable))
TOMO_REGISTER(SSActivateBehaviour, StepSetupObj, fields(typesToSearch), methods(EnterStep, ExitStep))

const eng::TypeInfo* SSActivateBehaviour::FindType(const std::string& name) {
    const eng::TypeInfo* type = eng::Registry::Find(name);
    if (type && type->IsA(eng::TypeOf<eng::Behaviour>())) return type;
    if (unknown_.insert(name).second)
        eng::Log::Warning("SSActivateBehaviour on " + this->name() + ": no script class named \"" + name + "\"");
    return nullptr;
}

void SSActivateBehaviour::Apply(bool entering) {
    std::vector<BehaviourTypes> records = typesToSearch;
    for (const auto& record : records) {
        const eng::TypeInfo* type = FindType(record.desiredType);
        if (!type) continue;
        // On entry a record with disable false gives true and one with disable true gives false;
        // leaving swaps the two results.
        bool enable = entering != record.disable;
        ForEachListed(*this, record.objects, false, [type, enable](eng::SceneObject& o) {
            if (auto* b = dynamic_cast<eng::Behaviour*>(o.GetComponent(*type))) b->SetEnabled(enable);
        });
    }
}

}  // namespace tomo
