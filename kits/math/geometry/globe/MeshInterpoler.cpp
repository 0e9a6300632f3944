/*
 * Sets a mesh's vertices to a shape blended from stored ones. Update calls Interpolate when prop
 * differs from the last value handled. Other code can call Interpolate directly; on success it
 * records the value in prop and lastProp, so Update does not repeat the work.
 */
#include "kits/math/geometry/globe/MeshInterpoler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MeshInterpoler::InterConf, void, fields(points, prop))
TOMO_REGISTER(MeshInterpoler, eng::Behaviour, fields(interPoints, targetMesh, prop), methods(Interpolate, UpdateNormals))

void MeshInterpoler::Update() {
    if (prop == lastProp) return;
    Interpolate(prop);
    // Also set when Interpolate returned early, so a buffer mismatch is logged once per change of
    // prop.
    lastProp = prop;
}

void MeshInterpoler::Interpolate(float p) {
    if (interPoints.empty()) return;
    const InterConf* lower = &interPoints[0];
    const InterConf* upper = lower;
    size_t i = 1;
    // Stops at the first upper shape whose prop reaches p: with shapes at 0, 0.5 and 1, a p of 0.3
    // picks 0 and 0.5, and t becomes 0.6.
    for (; i < interPoints.size(); ++i) {
        upper = &interPoints[i];
        if (p <= upper->prop) break;
        lower = upper;
    }
    // Past the last shape, or with a single one, that last shape is shown as it is.
    if (i == interPoints.size()) lower = upper = &interPoints.back();
    eng::MeshFilter* filter = targetMesh.get();
    const std::shared_ptr<eng::Mesh>& mesh = filter ? filter->mesh() : nullptr;
    const int count = mesh ? mesh->vertexCount() : 0;
    if (!mesh || count != static_cast<int>(lower->points.size()) || count != static_cast<int>(upper->points.size())) {
        eng::Log::Error("Buffer inconsistense on " + gameObject()->name + " (" + std::to_string(count) + "/" +
                        std::to_string(lower->points.size()) + "/" + std::to_string(upper->points.size()) + ")");
        return;
    }
    if (lower == upper) {
        mesh->SetVertices(lower->points);
    } else {
        const float t = std::clamp((p - lower->prop) / (upper->prop - lower->prop), 0.0f, 1.0f);
        blend_.resize(lower->points.size());
        for (size_t v = 0; v < blend_.size(); ++v)
            blend_[v] = lower->points[v] + (upper->points[v] - lower->points[v]) * t;
        blend_ = mesh->ExchangeVertices(std::move(blend_));
    }
    prop = lastProp = p;
}

void MeshInterpoler::UpdateNormals() {
    if (eng::MeshFilter* filter = targetMesh.get(); filter && filter->sharedMesh) filter->mesh()->RecalculateNormals();
}

}  // namespace tomo
