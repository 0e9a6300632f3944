/*
 * Registers the light component's fields and keeps the scene-wide ambient, fog and sky settings,
 * one set per engine. The accessors return references into that set, so a caller changes a setting
 * by assigning to the result, and Reset puts the defaults back.
 */
#include "engine/scene3d/looks/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/looks/Material.h"

namespace eng {

TOMO_REGISTER(Light, Behaviour, fields(type, color, intensity, range, spotAngle, shadows, cullingMask))

std::string Light::DebugState() const {
    // In the order of LightType. The mask below keeps the index within these four names: a type of
    // 5 would read as 1, "directional".
    static const char* const names[] = {"spot", "directional", "point", "area"};
    return std::string(names[static_cast<int>(type) & 3]) + " intensity=" + GeneralText(intensity);
}

namespace {

struct LightingState {
    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    float ambientIntensity = 1;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    std::shared_ptr<Material> skybox;
};

LightingState& S() { return Subsystem<LightingState>(); }

}  // namespace

AmbientMode& RenderSettings::ambientMode() { return S().ambientMode; }
Color& RenderSettings::ambientLight() { return S().ambientLight; }
Color& RenderSettings::ambientSkyColor() { return S().ambientSkyColor; }
Color& RenderSettings::ambientEquatorColor() { return S().ambientEquatorColor; }
Color& RenderSettings::ambientGroundColor() { return S().ambientGroundColor; }
float& RenderSettings::ambientIntensity() { return S().ambientIntensity; }
bool& RenderSettings::fog() { return S().fog; }
Color& RenderSettings::fogColor() { return S().fogColor; }
float& RenderSettings::fogDensity() { return S().fogDensity; }
std::shared_ptr<Material>& RenderSettings::skybox() { return S().skybox; }

// Assigns over the existing state, so references taken earlier stay valid and now read the
// defaults; the skybox pointer is let go.
void RenderSettings::Reset() { S() = LightingState{}; }

}  // namespace eng
