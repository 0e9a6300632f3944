#include "kits/math/geometry/PathTracer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(PathTracer, eng::Behaviour)

void PathTracer::Start() {
    eng::LineRenderer* line = GetComponent<eng::LineRenderer>();
    if (!line) line = gameObject()->AddComponent<eng::LineRenderer>();
    line_ = line;
}

void PathTracer::SetTraceMaterial(std::shared_ptr<eng::Material> material) {
    if (eng::LineRenderer* line = line_.get()) line->SetSharedMaterial(std::move(material));
}

}  // namespace tomo
