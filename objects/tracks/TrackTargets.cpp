/*
 * Fetches the material a track acts on and blends the values that tracks write.
 */
#include "objects/tracks/TrackTargets.h"

#include "engine/scene3d/Renderers.h"

namespace tomo {

std::shared_ptr<eng::Material> OwnMaterial(const eng::Component& track) {
    eng::Renderer* renderer = track.GetComponent<eng::Renderer>();
    return renderer ? renderer->material() : nullptr;
}

// d is not clamped here: 0 gives a, 1 gives b, and a value outside that range goes beyond them.
eng::Color Interpolate(eng::Color a, eng::Color b, float d) { return a + (b - a) * d; }
float Interpolate(float a, float b, float d) { return a + (b - a) * d; }

}  // namespace tomo
