#pragma once
// What the tracks act on, looked up on the track's own object.
#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

// The object's renderer's own material instance (the renderer keeps it), for the length of a
// call; null without a renderer. `renderer` keeps the renderer found for the next call.
eng::Material* OwnMaterial(const eng::Component& track, eng::Ref<eng::Renderer>& renderer);

// a + d × (b - a) in every channel.
inline eng::Color Interpolate(eng::Color a, eng::Color b, float d) { return a + (b - a) * d; }
inline float Interpolate(float a, float b, float d) { return a + (b - a) * d; }

}  // namespace tomo
