#pragma once
// Lights and the scene-wide lighting settings the backend reads.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"

namespace eng {

class Material;

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
TOMO_ENUM(LightType, Spot, Directional, Point, Area)
enum class LightShadows { None, Hard, Soft };
TOMO_ENUM(LightShadows, None, Hard, Soft)

class Light : public Behaviour {
    TOMO_COMPONENT(Light)

    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;
    std::string DebugState() const override;
};

enum class AmbientMode { Skybox, Trilight, Flat };
TOMO_ENUM(AmbientMode, Skybox, Trilight, Flat)

// Scene lighting: ambient light, fog and sky, kept per engine (each accessor reaches the current
// engine's value). Reset when a scene loads its own settings.
struct RenderSettings {
    static AmbientMode& ambientMode();
    static Color& ambientLight();
    static Color& ambientSkyColor();
    static Color& ambientEquatorColor();
    static Color& ambientGroundColor();
    static float& ambientIntensity();
    static bool& fog();
    static Color& fogColor();
    static float& fogDensity();
    static std::shared_ptr<Material>& skybox();
    static void Reset();
};

}  // namespace eng
