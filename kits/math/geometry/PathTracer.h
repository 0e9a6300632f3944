#pragma once
// Draws the trace of its object's path with a line renderer that it builds on start.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Renderers.h"

namespace tomo {

class PathTracer : public eng::Behaviour {
    TOMO_COMPONENT(PathTracer)

    // Gives the trace line this material; the line goes on drawing with it. Before start there
    // is no line yet and nothing changes.
    void SetTraceMaterial(std::shared_ptr<eng::Material> material);

    eng::LineRenderer* traceLine() const { return line_.get(); }

protected:
    void Start() override;

private:
    eng::Ref<eng::LineRenderer> line_;
};

}  // namespace tomo
