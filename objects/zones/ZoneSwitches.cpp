/*
 * Tests a point against the boxes of the listed objects each frame, stops at the first box that
 * contains it and sets a switch from the result. EmissionInsideBounds tests the position of its
 * particle system; RendererInsideBounds tests its own transform, even when rendererTarget sits on
 * another object.
 */
#include "objects/zones/ZoneSwitches.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace tomo {

TOMO_REGISTER(EmissionInsideBounds, eng::Behaviour, fields(emitInsideBounds, cube))
TOMO_REGISTER(RendererInsideBounds, eng::Behaviour, fields(emitInsideBounds, cube, rendererTarget))

void EmissionInsideBounds::Start() {
    ps = GetComponent<eng::ParticleSystem>();
    initialized = true;
}

void EmissionInsideBounds::Update() {
    eng::ParticleSystem* system = ps.get();
    if (!initialized || !system) return;
    const eng::Vector3 p = system->transform()->position();
    bool inside = false;
    for (const auto& ref : cube) {
        const eng::SceneObject* zone = ref.get();
        const auto* renderer = zone ? zone->GetComponent<eng::Renderer>() : nullptr;
        if (renderer && renderer->bounds().Contains(p)) {
            inside = true;
            break;
        }
    }
    // False just for a point inside with emitInsideBounds clear; the other three combinations give
    // true.
    system->emissionEnabled = !inside || emitInsideBounds;
}

void RendererInsideBounds::Start() {
    if (!rendererTarget) rendererTarget = GetComponent<eng::Renderer>();
}

// A zone with both is measured by its renderer; one with neither gives no box, and Update passes
// on to the next.
std::optional<eng::Bounds> RendererInsideBounds::ZoneBox(const eng::SceneObject& zone) const {
    if (const auto* renderer = zone.GetComponent<eng::Renderer>()) return renderer->bounds();
    if (const auto* collider = zone.GetComponent<eng::Collider>()) return collider->bounds();
    return std::nullopt;
}

void RendererInsideBounds::Update() {
    eng::Renderer* shown = rendererTarget.get();
    if (!shown) return;
    const eng::Vector3 p = transform()->position();
    for (const auto& ref : cube) {
        const eng::SceneObject* zone = ref.get();
        if (!zone) continue;
        if (auto box = ZoneBox(*zone); box && box->Contains(p)) {
            shown->SetEnabled(emitInsideBounds);
            return;
        }
    }
    // Also reached when the list is empty or its objects are gone, which counts as outside: with
    // emitInsideBounds clear the renderer is then shown.
    shown->SetEnabled(!emitInsideBounds);
}

}  // namespace tomo
