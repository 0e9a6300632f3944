#pragma once
// The drawing programs behind the shader names materials use. Every name maps to one of a few
// looks (unlit, diffuse lit, outlined, additive) and a blending mode; unknown names are drawn
// diffuse lit and logged once.
#include <string_view>

#include "engine/render/Gl.h"

namespace eng::render {

enum class Look { Unlit, Lit, Outlined, Additive, Mirror };
enum class Blend { Opaque, Cutout, Alpha, Add };

struct ShaderMode {
    Look look = Look::Lit;
    Blend blend = Blend::Opaque;
};

// The mode of a shader name; an unknown name gets the fallback (lit, opaque), logged once.
ShaderMode ModeOf(std::string_view shaderName);
// Adds the system's shader names (and their properties) to the scene data's shader registry.
void RegisterShaderNames();

inline constexpr int kMaxLights = 8;

// The one program every scene draw uses, with its uniform locations.
struct SceneProgram {
    GLuint id = 0;
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, texture = -1, textureST = -1;
    GLint lit = -1, cutoff = -1, outline = -1, ambientSky = -1, ambientEquator = -1, ambientGround = -1;
    GLint lightCount = -1, lightMask = -1, lightPosition = -1, lightColor = -1, lightSpot = -1;
    GLint mirror = -1, projMatrix = -1, reflection = -1;
    bool Build(std::string* error);
    void Release();
};

}  // namespace eng::render
