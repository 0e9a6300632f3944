#pragma once
// Turns the object's own mesh inside out on start: normals negated and every triangle's winding
// reversed, so a closed mesh is seen from within.
#include "engine/core/objects/Component.h"

namespace tomo {

class ReverseNormals : public eng::Behaviour {
    TOMO_COMPONENT(ReverseNormals)

protected:
    void Start() override;
};

}  // namespace tomo
