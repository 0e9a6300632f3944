#pragma once
// Gives its renderer (and, when asked, its path tracer's trace line) the material of every
// region whose boxes contain its own position, in region order: the last such region wins.
// Outside every box the last material stays.
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

class ChangeMaterialWhenInsideBounds : public eng::Behaviour {
    TOMO_COMPONENT(ChangeMaterialWhenInsideBounds)

    struct Region {
        TOMO_RECORD(Region)
        std::vector<eng::Ref<eng::BoxCollider>> bounds;
        std::shared_ptr<eng::Material> mat;
    };

    std::vector<Region> regions;
    bool changePathTracerColor = false;

protected:
    void Update() override;

private:
    void ApplyRegion(const Region& region);
};

}  // namespace tomo
