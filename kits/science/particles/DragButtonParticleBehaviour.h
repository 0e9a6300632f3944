#pragma once
// The hint of a drag button: Play shows its particles and its line for one particle lifetime,
// then Reset stops the particles and hides the line (width 0).
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "kits/math/geometry/LineDrawer.h"

namespace tomo {

class DragButtonParticleBehaviour : public eng::Behaviour {
    TOMO_COMPONENT(DragButtonParticleBehaviour)

    bool playAtStart = false;
    eng::Ref<LineDrawer> ld;

    void Play();
    void Reset();

    float originalLineSize() const { return originalLineSize_; }

protected:
    void Start() override;

private:
    eng::Ref<eng::ParticleSystem> ps_;
    eng::Color originalColor_;
    float originalLineSize_ = 0;
};

}  // namespace tomo
