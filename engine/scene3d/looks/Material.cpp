/*
 * Describes shaders by name, queue and default properties, and keeps what a material sets on top
 * of them. A material stores its shader's name, not a pointer, and looks it up in the shared table
 * when a default or queue is needed; getters try the material's own maps first and the shader's
 * defaults last. The setters here raise the version, by which a reader can tell that a material
 * changed. FromJson fills a material through the same setters and gathers problems in a read
 * context.
 */
#include "engine/scene3d/looks/Material.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/JsonRead.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Texture.h"

namespace eng {
namespace {

using P = ShaderPropertyType;

ShaderProperty Col(const char* name, Color c) { return {name, P::Color, {c.r, c.g, c.b, c.a}}; }
// The number goes in x, the component GetFloat reads from a default.
ShaderProperty Num(const char* name, float f) { return {name, P::Float, {f, 0, 0, 0}}; }
ShaderProperty Tex(const char* name) { return {name, P::Texture, {}}; }

// The shaders the books' materials name, with the properties their code reads or animates.
std::vector<ShaderInfo> BuiltinShaders() {
    const Color white = Color::white;
    // A property listed here makes HasProperty true and gives the getters a default without any
    // material setting it: an untouched Standard material reads _Cutoff as 0.5.
    return {
        {"Standard", queues::Geometry,
         {Col("_Color", white), Tex("_MainTex"), Num("_Cutoff", 0.5f), Num("_Glossiness", 0.5f),
          Num("_Metallic", 0), Tex("_BumpMap"), Num("_BumpScale", 1), Col("_EmissionColor", Color::black),
          Tex("_EmissionMap"), Num("_Mode", 0)}},
        {"Standard (Specular setup)", queues::Geometry,
         {Col("_Color", white), Tex("_MainTex"), Num("_Glossiness", 0.5f), Col("_SpecColor", Color::gray),
          Col("_EmissionColor", Color::black)}},
        {"Unlit/Color", queues::Geometry, {Col("_Color", white)}},
        {"Unlit/Texture", queues::Geometry, {Tex("_MainTex")}},
        {"Unlit/Transparent", queues::Transparent, {Tex("_MainTex")}},
        {"Unlit/Transparent Cutout", queues::AlphaTest, {Tex("_MainTex"), Num("_Cutoff", 0.5f)}},
        {"Sprites/Default", queues::Transparent, {Tex("_MainTex"), Col("_Color", white)}},
        {"UI/Default", queues::Transparent, {Tex("_MainTex"), Col("_Color", white)}},
        {"Legacy Shaders/Diffuse", queues::Geometry, {Col("_Color", white), Tex("_MainTex")}},
        {"Legacy Shaders/Transparent/Diffuse", queues::Transparent, {Col("_Color", white), Tex("_MainTex")}},
        {"Diffuse", queues::Geometry, {Col("_Color", white), Tex("_MainTex")}},
        {"Particles/Additive", queues::Transparent, {Col("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f}), Tex("_MainTex")}},
        {"Particles/Standard Unlit", queues::Transparent,
         {Col("_Color", white), Tex("_MainTex"), Col("_EmissionColor", Color::black)}},
        {"Skybox/Procedural", queues::Background,
         {Col("_SkyTint", Color::gray), Col("_GroundColor", Color::gray), Num("_Exposure", 1.3f)}},
    };
}

// One table for the whole process, built on first use, unlike the per-engine state kept in
// Subsystem: a registered shader is seen by every engine. The transparent comparison lets a
// string_view be looked up without making a string.
std::map<std::string, ShaderInfo, std::less<>>& Shaders() {
    static auto table = [] {
        std::map<std::string, ShaderInfo, std::less<>> t;
        for (auto& s : BuiltinShaders()) t[s.name] = s;
        return t;
    }();
    return table;
}

}  // namespace

// The pointer leads into the property list, so it lasts only until that list is changed or the
// shader is registered again.
const ShaderProperty* ShaderInfo::Find(std::string_view property) const {
    for (auto& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

// Registering other shaders does not move a map entry, so the pointer stays valid; registering the
// same name changes the description it points to.
const ShaderInfo* Shader::Find(std::string_view name) {
    auto& t = Shaders();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

// Materials already using the name get the new defaults and queue at their next read, since they
// look the shader up each time.
void Shader::Register(ShaderInfo info) {
    std::string name = info.name;
    Shaders()[name] = std::move(info);
}

// In alphabetical order, as the map keeps them.
std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (auto& [name, info] : Shaders()) out.push_back(name);
    return out;
}

// Going through SetShader gives the unknown-name warning here too, and leaves a new material at
// version 1.
Material::Material(std::string shaderName) { SetShader(std::move(shaderName)); }

void Material::SetShader(std::string shaderName) {
    // Only a warning: the name is stored either way and starts to resolve if such a shader is
    // registered later.
    if (!Shader::Find(shaderName)) Log::Warning("Material: unknown shader \"" + shaderName + "\"");
    shader_ = std::move(shaderName);
    ++version_;
}

int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    const ShaderInfo* s = shader();
    // An unset queue on "Unlit/Transparent" gives 3000; an unknown shader counts as Geometry,
    // 2000.
    return s ? s->renderQueue : queues::Geometry;
}

bool Material::HasProperty(std::string_view property) const {
    const ShaderInfo* s = shader();
    // True for a property the shader knows even if this material never set it; otherwise a value
    // set under one of the kinds is enough.
    if (s && s->Find(property)) return true;
    return colors_.count(property) || floats_.count(property) || vectors_.count(property) ||
           textures_.count(property) || matrices_.count(property);
}

// The property's type is not checked, so GetColor of Standard's _Cutoff gives (0.5, 0, 0, 0). An
// unknown property or shader gives zeros, which as a colour also means alpha 0.
Vector4 Material::Default(std::string_view property) const {
    const ShaderInfo* s = shader();
    const ShaderProperty* p = s ? s->Find(property) : nullptr;
    return p ? p->defaultValue : Vector4{};
}

Color Material::GetColor(std::string_view property) const {
    if (auto it = colors_.find(property); it != colors_.end()) return it->second;
    // Colours and vectors stand in for each other, so a value set with SetVector can be read as a
    // colour. If both were set, each getter prefers its own kind.
    if (auto it = vectors_.find(property); it != vectors_.end()) return {it->second.x, it->second.y, it->second.z, it->second.w};
    Vector4 d = Default(property);
    return {d.x, d.y, d.z, d.w};
}

void Material::SetColor(std::string_view property, Color c) {
    colors_[std::string(property)] = c;
    ++version_;
}

float Material::GetFloat(std::string_view property) const {
    // Looks at floats only: a colour set under the same name is not consulted, and the shader's
    // default x is returned.
    if (auto it = floats_.find(property); it != floats_.end()) return it->second;
    return Default(property).x;
}

void Material::SetFloat(std::string_view property, float f) {
    floats_[std::string(property)] = f;
    ++version_;
}

Vector4 Material::GetVector(std::string_view property) const {
    if (auto it = vectors_.find(property); it != vectors_.end()) return it->second;
    if (auto it = colors_.find(property); it != colors_.end()) return {it->second.r, it->second.g, it->second.b, it->second.a};
    return Default(property);
}

void Material::SetVector(std::string_view property, Vector4 v) {
    vectors_[std::string(property)] = v;
    ++version_;
}

// Null means that no texture, offset or scale was ever set for the property.
const Material::TextureSlot* Material::Slot(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : &it->second;
}

// Creates the slot on first use with no texture, offset (0, 0) and scale (1, 1). Setting just an
// offset therefore makes HasProperty true while GetTexture still gives null. The version is raised
// here, so the texture setters need not do it.
Material::TextureSlot& Material::SlotForWrite(std::string_view property) {
    ++version_;
    return textures_[std::string(property)];
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    auto* s = Slot(property);
    return s ? s->texture : nullptr;
}
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    SlotForWrite(property).texture = std::move(texture);
}
Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto* s = Slot(property);
    return s ? s->offset : Vector2{0, 0};
}
void Material::SetTextureOffset(std::string_view property, Vector2 offset) { SlotForWrite(property).offset = offset; }
Vector2 Material::GetTextureScale(std::string_view property) const {
    auto* s = Slot(property);
    return s ? s->scale : Vector2{1, 1};
}
void Material::SetTextureScale(std::string_view property, Vector2 scale) { SlotForWrite(property).scale = scale; }

// The shader name and render queue stay this material's own. The maps below are replaced, not
// merged: a colour set only here falls back to the shader's default. Textures are shared with the
// other material, not duplicated.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    colors_ = other.colors_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    ++version_;
}

namespace {
// The engine's default material.
struct DefaultMaterial {
    std::shared_ptr<Material> material = [] {
        auto mat = std::make_shared<Material>("Standard");
        mat->name = "Default-Material";
        mat->path = "builtin/Default-Material";
        return mat;
    }();
};
}  // namespace

// One material per engine, made on first use and shared by whoever asks: a change made through
// this pointer shows for all of them.
const std::shared_ptr<Material>& Material::defaultMaterial() { return Subsystem<DefaultMaterial>().material; }

namespace {

// Reads one name-to-value object of the file. A missing key is fine, a wrong type is an error, and
// an entry that fails to read is left out, so it keeps the shader's default while the others still
// load.
template <class T, class Fn>
void ReadMap(const Json& j, const char* key, ReadContext& ctx, Fn&& set) {
    if (!j.contains(key)) return;
    PathScope scope(ctx, key);
    const Json& m = j[key];
    if (!m.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    for (auto& [name, value] : m.items()) {
        PathScope inner(ctx, name);
        T v{};
        if (FieldTraits<T>::Read(v, value, ctx)) set(name, v);
    }
}

void ReadTextures(const Json& j, ReadContext& ctx, Material& mat) {
    if (!j.contains("textures")) return;
    PathScope scope(ctx, "textures");
    if (!j["textures"].is_object()) return ctx.Error("expected an object");
    for (auto& [prop, slot] : j["textures"].items()) {
        PathScope inner(ctx, prop);
        // A bare path is short for an object with only a texture, so one piece of code below
        // handles both forms.
        const Json& spec = slot.is_string() ? Json{{"texture", slot}} : slot;
        if (!spec.is_object()) {
            ctx.Error("expected a texture path or {\"texture\", \"offset\", \"scale\"}");
            continue;
        }
        if (spec.contains("texture") && spec["texture"].is_string()) {
            // A picture, else a render-texture file (shared with the cameras drawing into it).
            const std::string& path = spec["texture"].get_ref<const std::string&>();
            std::shared_ptr<Texture> tex = LoadAsset<Texture2D>(path);
            if (!tex) tex = LoadAsset<RenderTexture>(path);
            if (!tex) ctx.Error("no texture \"" + spec["texture"].get<std::string>() + "\"");
            // Set even when nothing was found: the slot then exists with a null texture, and its
            // offset and scale are still read.
            mat.SetTexture(prop, tex);
        }
        Vector2 v{0, 0};
        if (spec.contains("offset") && FieldTraits<Vector2>::Read(v, spec["offset"], ctx)) mat.SetTextureOffset(prop, v);
        // v may still hold the offset, so it starts again from the default scale.
        v = {1, 1};
        if (spec.contains("scale") && FieldTraits<Vector2>::Read(v, spec["scale"], ctx)) mat.SetTextureScale(prop, v);
    }
}

// The keys a material file holds; any other is a misspelling whose values nothing reads.
constexpr std::string_view kMaterialKeys[] = {"shader", "renderQueue", "colors", "floats", "vectors", "textures", "keywords"};

// Unknown keys only warn and loading goes on. A key newly read by FromJson must also be added to
// kMaterialKeys, or files using it get this warning.
void WarnUnknownKeys(const Json& j, ReadContext& ctx) {
    for (auto& [key, value] : j.items()) {
        if (std::find(std::begin(kMaterialKeys), std::end(kMaterialKeys), key) != std::end(kMaterialKeys)) continue;
        std::string known;
        for (std::string_view k : kMaterialKeys) known += (known.empty() ? "" : ", ") + std::string(k);
        PathScope scope(ctx, key);
        ctx.Warn("unknown key \"" + key + "\" of a material, not read (the keys: " + known + ")");
    }
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(std::string_view text, const std::string& file) {
    std::string why;
    Json j = ParseBookJson(text, &why);
    // Text that parses but is not an object, such as [1, 2], also gives null, with its own
    // message.
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(file + ": " + (j.is_discarded() ? why : "not a material (expected a JSON object)"));
        return nullptr;
    }
    ReadContext ctx(file);
    WarnUnknownKeys(j, ctx);
    std::string shader = "Standard";
    ReadKey(j, "shader", shader, ctx);
    auto mat = std::make_shared<Material>();
    if (Shader::Find(shader)) {
        mat->SetShader(shader);
    } else {
        // Told here, with the file and the known names, instead of by SetShader.
        PathScope scope(ctx, "shader");
        std::string known;
        for (const std::string& name : Shader::Names()) known += (known.empty() ? "" : ", ") + name;
        ctx.Warn("unknown shader \"" + shader + "\" (known: " + known + ")");
        // The name is kept, as SetShader would keep it; writing the field directly avoids a second
        // warning.
        mat->shader_ = shader;
    }
    // Anything but an integer leaves -1, so the shader's queue applies.
    if (j.contains("renderQueue") && j["renderQueue"].is_number_integer()) mat->renderQueue_ = j["renderQueue"].get<int>();
    ReadMap<Color>(j, "colors", ctx, [&](const std::string& n, Color c) { mat->SetColor(n, c); });
    ReadMap<float>(j, "floats", ctx, [&](const std::string& n, float f) { mat->SetFloat(n, f); });
    ReadMap<Vector4>(j, "vectors", ctx, [&](const std::string& n, Vector4 v) { mat->SetVector(n, v); });
    ReadTextures(j, ctx, *mat);
    if (j.contains("keywords") && j["keywords"].is_array())
        for (auto& k : j["keywords"])
            if (k.is_string()) mat->EnableKeyword(k.get<std::string>());
    // Errors in single entries do not fail the load: the material is returned with what could be
    // read.
    LogErrors(ctx);
    return mat;
}

}  // namespace eng
