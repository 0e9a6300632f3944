/*
 * Holds lighting as plain data and computes nothing itself. Settings of one light sit on a
 * component, while ambient light, fog and sky are static values shared by the whole process, which
 * keep what was last written until Reset.
 */
#pragma once
// Lights and the scene-wide lighting settings the backend reads.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace eng {

class Material;

// DebugState uses these numbers as indices into its name table.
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
    // -1 has every bit set, so by default the mask leaves nothing out.
    int cullingMask = -1;
    std::string DebugState() const override;
};

enum class AmbientMode { Skybox, Trilight, Flat };
TOMO_ENUM(AmbientMode, Skybox, Trilight, Flat)

// Scene lighting: ambient light, fog and sky. Reset when a scene loads its own settings.
struct RenderSettings {
    // Reset repeats these starting values.
    static inline AmbientMode ambientMode = AmbientMode::Flat;
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    static inline float ambientIntensity = 1;
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogDensity = 0.01f;
    // Shared ownership: the material stays alive at least until this is replaced or reset.
    static inline std::shared_ptr<Material> skybox;
    static void Reset();
};

}  // namespace eng
