#pragma once
// Fits a box collider on its object around every vertex of a model's meshes and places the
// object in the middle of the box; optionally crushes the thinnest sides of the box flat.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class CreateColliderFromAllBounds : public eng::Behaviour {
    TOMO_COMPONENT(CreateColliderFromAllBounds)

    eng::Ref<eng::SceneObject> root;  // empty: its own object
    float scale = 1;
    bool autoremove = true;   // remove this component once the box has a size
    bool setNoRaycast = true; // put its object on the layer ray casts ignore
    std::vector<eng::Ref<eng::MeshFilter>> renderers;  // empty: every filter under root

    // With crushSmaller the smallest side of the box (in root's world scale) becomes 0.001, with
    // crushSecond the second smallest; ties rank x, then y, then z first.
    eng::BoxCollider* CalculateBounds(bool crushSmaller, bool crushSecond);
    void CreateBounds() { CalculateBounds(false, false); }

    // Crushes `size` (already in world scale) as CalculateBounds does.
    static eng::Vector3 Crush(eng::Vector3 size, bool crushSmaller, bool crushSecond);

private:
    bool ModelMovesWithUs() const;
};

}  // namespace tomo
