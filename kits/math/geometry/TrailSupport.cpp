/*
 * Creates and removes the child object that carries a trail's line, and picks the material it
 * draws with. A restart calls DropLine and then MakeLine, while the shifted material copy outlives
 * both and is used again.
 */
#include "kits/math/geometry/TrailSupport.h"

#include "engine/scene3d/meshes/Renderers.h"
#include "kits/science/effects/AlterMaterialRenderQueue.h"

namespace tomo {

std::shared_ptr<eng::Material> TrailStart::MaterialFor(eng::SceneObject& traced, const std::shared_ptr<eng::Material>& m) {
    const auto* alter = traced.GetComponent<AlterMaterialRenderQueue>();
    if (!m || !alter || alter->pushBackInQueueBy == 0) return m;
    // The copy is renewed only for a different source material. The shift is added to the source's
    // queue, not the copy's, so restarts don't add it up: 3000 with a shift of 5 stays 3005.
    if (shiftedOf_ != m) {
        shifted_ = std::make_shared<eng::Material>(*m);
        shifted_->SetRenderQueue(m->renderQueue() + alter->pushBackInQueueBy);
        shiftedOf_ = m;
    }
    return shifted_;
}

AnnotationLineRenderer* TrailStart::MakeLine(eng::SceneObject& traced, float startWidth, float endWidth,
                                             const std::shared_ptr<eng::Material>& traceMaterial) {
    eng::SceneObject* child = eng::SceneObject::Create("PathTracer", &traced);
    if (!child) return nullptr;
    child_ = child;
    auto* line = child->AddComponent<AnnotationLineRenderer>();
    line->Init(startWidth, endWidth, MaterialFor(traced, traceMaterial));
    return line;
}

void TrailStart::DropLine() {
    if (eng::SceneObject* old = child_.get()) eng::Destroy(old);
    child_.reset();
}

void TrailStart::CopyParentColour(eng::SceneObject& traced, const std::shared_ptr<eng::Material>& traceMaterial) {
    const auto* renderer = traced.GetComponent<eng::Renderer>();
    const auto source = renderer ? renderer->sharedMaterial() : nullptr;
    // Without a renderer, its material or a trail material, the colours stay as they are.
    if (!source || !traceMaterial) return;
    traceMaterial->SetColor(source->color());
    if (shifted_ && shiftedOf_ == traceMaterial) shifted_->SetColor(source->color());
}

}  // namespace tomo
