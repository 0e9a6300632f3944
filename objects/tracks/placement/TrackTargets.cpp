#include "objects/tracks/placement/TrackTargets.h"

namespace tomo {

eng::Material* OwnMaterial(const eng::Component& track, eng::Ref<eng::Renderer>& renderer) {
    eng::Renderer* r = renderer.get();
    if (!r) renderer = r = track.GetComponent<eng::Renderer>();
    if (!r) return nullptr;
    // materials() makes the renderer's own copies once; material() would also hand out a
    // counted reference on every call.
    if (r->sharedMaterials.empty()) return r->material().get();
    return r->materials()[0].get();
}

}  // namespace tomo
