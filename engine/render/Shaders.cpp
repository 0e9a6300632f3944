/*
 * Maps shader names to a look and a blend, and holds the GLSL source of a single program whose
 * uniforms switch between lit, outlined and mirrored drawing. During static initialisation the
 * names defined here enter the Shader registry. ModeOf reads the fixed table first and asks that
 * registry only when the table has no match, to decide whether a warning is due.
 * SceneProgram::Build compiles the two sources and fills in the uniform locations; it needs a
 * current GL context, as does Release.
 */
#include "engine/render/Shaders.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene3d/looks/Material.h"

namespace eng::render {
namespace {

struct NamedMode {
    const char* name;
    ShaderMode mode;
};

// Every shader name the books and the scene data use.
constexpr NamedMode kModes[] = {
    {"Custom/UnlitDiffuse", {Look::Unlit, Blend::Opaque}},
    {"Custom/UnlitTransparent", {Look::Unlit, Blend::Alpha}},
    {"Custom/Outline", {Look::Outlined, Blend::Opaque}},
    {"Particles/Additive", {Look::Additive, Blend::Add}},
    {"Particles/Standard Unlit", {Look::Unlit, Blend::Alpha}},
    {"Unlit/Color", {Look::Unlit, Blend::Opaque}},
    {"Unlit/Texture", {Look::Unlit, Blend::Opaque}},
    {"Unlit/Transparent", {Look::Unlit, Blend::Alpha}},
    {"Unlit/Transparent Cutout", {Look::Unlit, Blend::Cutout}},
    {"Sprites/Default", {Look::Unlit, Blend::Alpha}},
    {"UI/Default", {Look::Unlit, Blend::Alpha}},
    {"Standard", {Look::Lit, Blend::Opaque}},
    {"Standard (Specular setup)", {Look::Lit, Blend::Opaque}},
    {"Legacy Shaders/Diffuse", {Look::Lit, Blend::Opaque}},
    {"Diffuse", {Look::Lit, Blend::Opaque}},
    {"Legacy Shaders/Transparent/Diffuse", {Look::Lit, Blend::Alpha}},
    {"FX/MirrorReflection", {Look::Mirror, Blend::Opaque}},
};

// These build property entries holding four floats as the default. A number sits in the first
// component, so Num("_Outline", 0.02f) stores {0.02, 0, 0, 0}; a texture has no meaningful default
// and stores zeros.
ShaderProperty Col(const char* n, Color c) { return {n, ShaderPropertyType::Color, {c.r, c.g, c.b, c.a}}; }
ShaderProperty Tex(const char* n) { return {n, ShaderPropertyType::Texture, {}}; }
ShaderProperty Num(const char* n, float f) { return {n, ShaderPropertyType::Float, {f, 0, 0, 0}}; }

// The outline offset is added in world space, so its width does not scale with the model. The
// zero-length test keeps normalize away from meshes without normals. With uTextureST = (2, 2, 0.5,
// 0), uv (0.25, 0.5) becomes (1, 1). vProj starts from the unmoved object position, so an outline
// does not shift the reflection.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureST;
uniform float uOutline;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
uniform mat4 uProjMatrix;  // mirrors: the mesh to the reflection texture's projective coordinates
out vec4 vProj;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = uNormalMatrix * aNormal;
    if (uOutline > 0.0 && dot(n, n) > 0.0) world.xyz += normalize(n) * uOutline;
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv * uTextureST.xy + uTextureST.zw;
    vColor = aColor;
    vProj = uProjMatrix * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// The alpha test runs before lighting, so discarded fragments skip the light loop. The light
// arrays hold eight entries, matching kMaxLights; uLightCount must not exceed that. Point lights
// fade to zero at their range: at half range the factor is 0.75 / 7.25, about 0.10. A spot reaches
// full strength a fifth of the way from its edge cosine to 1, so an edge of 0.5 is full at 0.6.
// Back faces flip the normal, and a missing normal counts as pointing up.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vProj;
uniform int uMirror;
uniform sampler2D uReflection;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform float uCutoff;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform int uLightMask;
uniform vec4 uLightPosition[8];  // w = 0: direction towards the light; 1: position
uniform vec4 uLightColor[8];     // rgb * intensity, a = range
uniform vec4 uLightSpot[8];      // spot direction, cosine of the half angle (-2: no cone)
out vec4 fragColor;

vec3 Lighting(vec3 n) {
    float up = n.y;
    vec3 light = up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
    for (int i = 0; i < uLightCount; ++i) {
        if ((uLightMask & (1 << i)) == 0) continue;
        vec3 l = uLightPosition[i].xyz;
        float attenuation = 1.0;
        if (uLightPosition[i].w > 0.5) {
            vec3 d = uLightPosition[i].xyz - vWorld;
            float distance = length(d);
            float range = max(uLightColor[i].a, 0.0001);
            if (distance >= range) continue;
            l = d / max(distance, 0.0001);
            float r = distance / range;
            attenuation = clamp(1.0 - r * r, 0.0, 1.0) / (1.0 + 25.0 * r * r);
            if (uLightSpot[i].w > -1.5) {
                float c = dot(-l, uLightSpot[i].xyz);
                attenuation *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), c);
            }
        }
        light += uLightColor[i].rgb * attenuation * max(dot(n, l), 0.0);
    }
    return light;
}

void main() {
    vec4 c = texture(uTexture, vUv) * uColor * vColor;
    if (uMirror != 0) c.rgb *= texture(uReflection, vProj.xy / vProj.w).rgb;
    if (c.a < uCutoff) discard;
    if (uLit != 0) {
        vec3 n = dot(vNormal, vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
        if (!gl_FrontFacing) n = -n;
        c.rgb *= Lighting(n);
    }
    fragColor = c;
}
)";

// Known shader names without a program, warned about once per engine (an unknown name was told
// when its material took it).
struct ReportedShaders {
    // A name in this set has already had its warning.
    std::set<std::string, std::less<>> names;
};

}  // namespace

// The comparison is exact and case-sensitive, and walks the table from the top. The returned mode
// is a copy.
ShaderMode ModeOf(std::string_view shaderName) {
    for (const NamedMode& m : kModes)
        if (shaderName == m.name) return m.mode;
    // The order of the two conditions matters: a name the registry does not know stops at Find and
    // is not recorded, so it could still be warned about if it is registered later. The second
    // half of insert's result is true only on the first insertion, which limits the warning to
    // one.
    if (Shader::Find(shaderName) && Subsystem<ReportedShaders>().names.insert(std::string(shaderName)).second)
        Log::Warning("Render: no program for shader \"" + std::string(shaderName) + "\"; drawn as diffuse");
    // The default member values of ShaderMode supply the fallback of Lit and Opaque.
    return {};
}

// The queue given here has to agree with the blend in kModes: opaque names go to Geometry, alpha
// and additive ones to Transparent. A new name needs an entry in both places, or ModeOf falls back
// to the diffuse mode for it.
void RegisterShaderNames() {
    const Color white{1, 1, 1, 1};
    Shader::Register({"Custom/UnlitDiffuse", queues::Geometry, {Col("_Color", white), Tex("_MainTex")}});
    Shader::Register({"Custom/UnlitTransparent", queues::Transparent, {Col("_Color", white), Tex("_MainTex")}});
    Shader::Register({"Custom/Outline", queues::Geometry,
                      {Col("_Color", white), Tex("_MainTex"), Col("_OutlineColor", {0, 0, 0, 1}), Num("_Outline", 0.02f)}});
    Shader::Register({"FX/MirrorReflection", queues::Geometry, {Col("_Color", white), Tex("_MainTex"), Tex("_ReflectionTex")}});
    Shader::Register({"Particles/Additive", queues::Transparent, {Col("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f}), Tex("_MainTex")}});
}

namespace {
// The names are known before any scene file names them.
const bool registered = (RegisterShaderNames(), true);
}  // namespace

// On failure id is 0 and the locations keep their previous values. Call Release before building a
// second time, because id is overwritten without deleting the old program.
bool SceneProgram::Build(std::string* error) {
    id = CompileProgram(kVertex, kFragment, error);
    if (!id) return false;
    // Pairs a member with its uniform's name, so a new uniform needs a field in SceneProgram, a
    // declaration in the GLSL and a row here. For the light arrays the plain name gives the
    // location of element 0.
    const std::pair<GLint*, const char*> table[] = {
        {&model, "uModel"}, {&viewProjection, "uViewProjection"}, {&normalMatrix, "uNormalMatrix"},
        {&color, "uColor"}, {&texture, "uTexture"}, {&textureST, "uTextureST"}, {&lit, "uLit"},
        {&cutoff, "uCutoff"}, {&outline, "uOutline"}, {&ambientSky, "uAmbientSky"},
        {&ambientEquator, "uAmbientEquator"}, {&ambientGround, "uAmbientGround"},
        {&lightCount, "uLightCount"}, {&lightMask, "uLightMask"}, {&lightPosition, "uLightPosition"},
        {&lightColor, "uLightColor"}, {&lightSpot, "uLightSpot"}, {&mirror, "uMirror"},
        {&projMatrix, "uProjMatrix"}, {&reflection, "uReflection"},
    };
    for (auto& [location, name] : table) *location = Uniform(id, name);
    return true;
}

// Clearing id makes a second call do nothing. The locations are left as they were and mean nothing
// until the next Build.
void SceneProgram::Release() {
    if (id) glDeleteProgram(id);
    id = 0;
}

}  // namespace eng::render
