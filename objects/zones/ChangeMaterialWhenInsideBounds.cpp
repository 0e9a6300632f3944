/*
 * Tests the object's position each frame against the boxes of every region and applies the
 * region's material on a hit. Nothing is remembered between frames, so the material is set again
 * on each frame spent inside.
 */
#include "objects/zones/ChangeMaterialWhenInsideBounds.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/PathTracer.h"

namespace tomo {

TOMO_REGISTER(ChangeMaterialWhenInsideBounds::Region, void, fields(bounds, mat))
TOMO_REGISTER(ChangeMaterialWhenInsideBounds, eng::Behaviour, fields(regions, changePathTracerColor))

void ChangeMaterialWhenInsideBounds::Update() {
    const eng::Vector3 p = transform()->position();
    // Neither loop stops at a hit, so a region with two boxes around the point is applied twice.
    for (const Region& region : regions)
        for (const auto& ref : region.bounds)
            if (const eng::BoxCollider* box = ref.get(); box && box->bounds().Contains(p)) ApplyRegion(region);
}

void ChangeMaterialWhenInsideBounds::ApplyRegion(const Region& region) {
    if (auto* renderer = GetComponent<eng::Renderer>()) renderer->SetMaterial(region.mat);
    if (!changePathTracerColor) return;
    if (auto* tracer = GetComponent<PathTracer>()) tracer->SetTraceMaterial(region.mat);
}

}  // namespace tomo
