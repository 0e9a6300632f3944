#pragma once
// What the tracks act on, looked up on the track's own object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/scene3d/Material.h"

namespace tomo {

// The object's renderer's own material instance; null without a renderer.
std::shared_ptr<eng::Material> OwnMaterial(const eng::Component& track);

// a + d × (b - a) in every channel.
eng::Color Interpolate(eng::Color a, eng::Color b, float d);
float Interpolate(float a, float b, float d);

}  // namespace tomo
