/*
 * Draws a line whose points follow a list of transforms. StartUp makes the line on a child, seeds
 * it with the object's own position and lets RenderLine write the listed positions over it, so an
 * empty list leaves that single point. LateUpdate repeats the colour copy and the writing, each
 * under its own switch.
 */
#include "kits/math/geometry/PathTracerByPoints.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"

namespace tomo {

TOMO_REGISTER(PathTracerByPoints, eng::Behaviour,
              fields(startWidth, endWidth, traceMaterial, autoUpdate, points, lookAtParentColor),
              methods(Clear, Disable, RenderLine))

void PathTracerByPoints::Start() { StartUp(); }

void PathTracerByPoints::StartUp() {
    AnnotationLineRenderer* l = start_.MakeLine(*gameObject(), startWidth, endWidth, traceMaterial);
    line = l;
    if (!l) return;
    l->SetPosition(0, transform()->position());
    RenderLine();
}

void PathTracerByPoints::Clear() {
    if (AnnotationLineRenderer* l = line.get()) l->RemoveAllPointsBefore(l->count());
    // Dropped before StartUp, which stores a new child in start_ in place of this one.
    start_.DropLine();
    line.reset();
    StartUp();
}

void PathTracerByPoints::SetTraceMaterial(std::shared_ptr<eng::Material> mat) {
    if (AnnotationLineRenderer* l = line.get()) l->SetMaterial(std::move(mat));
}

void PathTracerByPoints::RenderLine() {
    AnnotationLineRenderer* l = line.get();
    if (!l) return;
    // An empty reference is skipped without shifting the others: each later transform keeps its
    // own index.
    for (size_t i = 0; i < points.size(); ++i)
        if (const eng::Transform* t = points[i].get()) l->SetPosition(static_cast<int>(i), t->position());
}

void PathTracerByPoints::LateUpdate() {
    if (lookAtParentColor) start_.CopyParentColour(*gameObject(), traceMaterial);
    if (autoUpdate) RenderLine();
}

std::string PathTracerByPoints::DebugState() const {
    const AnnotationLineRenderer* l = line.get();
    return "path " + std::to_string(l ? l->count() : 0) + " points";
}

}  // namespace tomo
