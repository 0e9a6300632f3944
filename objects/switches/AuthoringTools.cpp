/*
 * Scene preparation steps run on request: one instantiates this object for each target that is
 * set, the other copies object names into the texts of its hierarchy.
 */
#include "objects/switches/AuthoringTools.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/text/Text.h"

namespace tomo {

TOMO_REGISTER(ReplicateToTargets, eng::Behaviour, fields(targets, lookToAPoint, lookTarget), methods(Replicate))
TOMO_REGISTER(WriteNamesInText, eng::Behaviour, methods(NamePlates))

void ReplicateToTargets::Replicate() {
    const eng::Quaternion rotation = transform()->localRotation();
    for (const auto& ref : targets) {
        eng::SceneObject* target = ref.get();
        if (!target) continue;
        eng::SceneObject* copy = eng::Instantiate(gameObject(), target, false);
        if (!copy) continue;
        copy->name = "Mesh";
        copy->transform()->SetLocalRotation(rotation);
        // Comes after the copied rotation, so facing the point wins when both apply.
        if (eng::Transform* point = lookTarget.get(); lookToAPoint && point) copy->transform()->LookAt(*point);
        // The copy brings this component along; it is removed so that a copy cannot replicate
        // itself in turn.
        if (auto* own = copy->GetComponent<ReplicateToTargets>()) eng::DestroyImmediate(own);
    }
}

void WriteNamesInText::NamePlates() {
    for (eng::Text* text : GetComponentsInChildren<eng::Text>(true)) text->SetText(text->gameObject()->name);
}

}  // namespace tomo
