#pragma once
// Shows shapes of a bent mesh baked beforehand at chosen fold proportions, blending between the
// two nearest ones.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class MeshInterpoler : public eng::Behaviour {
    TOMO_COMPONENT(MeshInterpoler)

    // One baked shape: a point per vertex (object space) and the proportion it was baked at.
    struct InterConf {
        TOMO_RECORD(InterConf)
        std::vector<eng::Vector3> points;
        float prop = 0;
    };

    std::vector<InterConf> interPoints;  // in ascending order of proportion
    eng::Ref<eng::MeshFilter> targetMesh;
    float prop = 0;

    void Interpolate(float prop);
    void UpdateNormals();

protected:
    void Update() override;

private:
    float lastProp = 0;
    std::vector<eng::Vector3> blend_;  // reused output
};

}  // namespace tomo
