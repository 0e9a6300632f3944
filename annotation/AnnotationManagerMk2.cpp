#include "annotation/AnnotationManagerMk2.h"

#include "engine/core/Instance.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AnnotationManagerMk2, eng::Behaviour, fields(shownStep, currentZoom), methods(SetZoom))

namespace {

struct Editing {
    bool on = false;
};

}  // namespace

bool& AnnotationManagerMk2::editing() { return eng::Subsystem<Editing>().on; }

AnnotationManagerMk2* AnnotationManagerMk2::instance() { return eng::FindOrCreate<AnnotationManagerMk2>({}); }

void AnnotationManagerMk2::EndEdit(bool /*destroy*/) { editing() = false; }

void AnnotationManagerMk2::SetZoom(float value) { currentZoom = value; }

void AnnotationManagerMk2::AddAnchor(const std::string& stepId, eng::SceneObject* anchor) {
    if (anchor) anchorsByStep[stepId].emplace_back(anchor);
}

void AnnotationManagerMk2::ShowStep(const std::string& stepId) {
    AnnotationManagerMk2* m = instance();
    if (!m) {
        editing() = false;
        return;
    }
    m->EndEdit(false);
    m->shownStep = stepId;
    for (auto& [id, anchors] : m->anchorsByStep)
        for (auto& anchor : anchors)
            if (auto* o = anchor.get()) o->SetActive(id == stepId);
}

}  // namespace tomo
