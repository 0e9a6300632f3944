#pragma once
// A camera's own sky material (data only: the drawing does not draw skies; a camera clearing to
// Skybox clears to its background colour).
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/scene3d/looks/Material.h"

namespace eng {

class Skybox : public Behaviour {
    TOMO_COMPONENT(Skybox)
    std::shared_ptr<Material> material;
};

}  // namespace eng
