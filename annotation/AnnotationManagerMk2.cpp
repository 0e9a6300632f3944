#include "annotation/AnnotationManagerMk2.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AnnotationManagerMk2, eng::Behaviour, fields(shownStep))

eng::Ref<AnnotationManagerMk2> AnnotationManagerMk2::cached;

AnnotationManagerMk2* AnnotationManagerMk2::instance() {
    if (auto* live = cached.get()) return live;
    cached = eng::SceneObject::FindObjectOfType<AnnotationManagerMk2>(true);
    return cached.get();
}

void AnnotationManagerMk2::EndEdit(bool /*destroy*/) { editing = false; }

void AnnotationManagerMk2::AddAnchor(const std::string& stepId, eng::SceneObject* anchor) {
    if (anchor) anchorsByStep[stepId].emplace_back(anchor);
}

void AnnotationManagerMk2::ShowStep(const std::string& stepId) {
    AnnotationManagerMk2* m = instance();
    if (!m) {
        editing = false;
        return;
    }
    m->EndEdit(false);
    m->shownStep = stepId;
    for (auto& [id, anchors] : m->anchorsByStep)
        for (auto& anchor : anchors)
            if (auto* o = anchor.get()) o->SetActive(id == stepId);
}

}  // namespace tomo
