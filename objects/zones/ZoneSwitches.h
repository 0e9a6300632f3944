#pragma once
// Switches by whether a point lies in the box of one of the `cube` objects: the emission of the
// object's particle system, or whether a renderer is shown. `emitInsideBounds` says which side
// is on: inside a box the switch is on exactly when it is set, outside exactly when it is not
// (emission stays on outside either way).
#include <optional>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Bounds.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class EmissionInsideBounds : public eng::Behaviour {
    TOMO_COMPONENT(EmissionInsideBounds)

    bool emitInsideBounds = false;
    std::vector<eng::Ref<eng::SceneObject>> cube;  // objects without a renderer are left out

protected:
    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::ParticleSystem> ps;
    bool initialized = false;
};

class RendererInsideBounds : public eng::Behaviour {
    TOMO_COMPONENT(RendererInsideBounds)

    bool emitInsideBounds = false;
    std::vector<eng::Ref<eng::SceneObject>> cube;  // the renderer's box, else the collider's
    eng::Ref<eng::Renderer> rendererTarget;        // empty: its own renderer

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<eng::Bounds> ZoneBox(const eng::SceneObject& zone) const;
};

}  // namespace tomo
