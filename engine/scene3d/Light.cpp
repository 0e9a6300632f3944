/*
 * Registers the light's fields by name and restores the scene-wide lighting settings to their
 * starting values.
 */
#include "engine/scene3d/Light.h"

#include <cstdio>

#include "engine/core/TypeBuilder.h"
#include "engine/scene3d/Material.h"

namespace eng {

TOMO_REGISTER(Light, Behaviour, fields(type, color, intensity, range, spotAngle, shadows, cullingMask))

std::string Light::DebugState() const {
    // Indexed by LightType's number, so keep the enum's order; the mask below holds the index to 0
    // to 3.
    static const char* const names[] = {"spot", "directional", "point", "area"};
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s intensity=%g", names[static_cast<int>(type) & 3], intensity);
    return buf;
}

void RenderSettings::Reset() {
    // These values repeat the initialisers in Light.h; change both together.
    ambientMode = AmbientMode::Flat;
    ambientLight = {0.212f, 0.227f, 0.259f, 1};
    ambientSkyColor = ambientLight;
    ambientEquatorColor = {0.114f, 0.125f, 0.133f, 1};
    ambientGroundColor = {0.047f, 0.043f, 0.035f, 1};
    ambientIntensity = 1;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogDensity = 0.01f;
    skybox.reset();
}

}  // namespace eng
