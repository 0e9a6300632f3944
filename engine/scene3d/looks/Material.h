#pragma once
// Shaders by name and materials. Drawing is the backend's job; here a shader is its name, its
// render queue and the properties it knows (with defaults), so code can ask HasProperty and
// read defaults exactly as a drawn material would answer.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene3d/Asset.h"

namespace eng {

class Texture;

enum class ShaderPropertyType { Color, Float, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;  // colours as r, g, b, a; floats in x
};

struct ShaderInfo {
    std::string name;
    int renderQueue = 2000;
    std::vector<ShaderProperty> properties;
    const ShaderProperty* Find(std::string_view property) const;
};

class Shader {
public:
    // Null for an unknown name.
    static const ShaderInfo* Find(std::string_view name);
    // Adds or replaces a shader description (backends and kits add their own).
    static void Register(ShaderInfo info);
    static std::vector<std::string> Names();
};

// Render queues.
namespace queues {
inline constexpr int Background = 1000, Geometry = 2000, AlphaTest = 2450, Transparent = 3000, Overlay = 4000;
}

class Material : public Asset {
public:
    static constexpr const char* kAssetKind = "Material";
    // An unknown shader name is kept (and logged); such a material has only the properties set on it.
    explicit Material(std::string shaderName = "Standard");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& shaderName() const { return shader_; }
    const ShaderInfo* shader() const { return Shader::Find(shader_); }
    void SetShader(std::string shaderName);

    // The shader's queue unless set (-1 = from the shader).
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; ++version_; }

    // Property access; a property that is not set reads as the shader's default (black, 0).
    bool HasProperty(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float f);
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetInt(std::string_view property, int i) { SetFloat(property, static_cast<float>(i)); }
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 v);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    // Matrices (a mirror's projection); unset ones read as the identity.
    Matrix4x4 GetMatrix(std::string_view property) const;
    void SetMatrix(std::string_view property, const Matrix4x4& m);

    // The main colour (_Color) and texture (_MainTex).
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

    void EnableKeyword(const std::string& k) { keywords_.insert(k); ++version_; }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); ++version_; }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

    void CopyPropertiesFromMaterial(const Material& other);
    uint64_t version() const { return version_; }

    // A material file (.mat.json):
    //   {"shader": "Standard", "renderQueue": 2000, "colors": {"_Color": [1, 0, 0, 1]},
    //    "floats": {"_Glossiness": 0.5}, "vectors": {...},
    //    "textures": {"_MainTex": {"texture": "Textures/Wood", "offset": [0, 0], "scale": [1, 1]}},
    //    "keywords": ["_EMISSION"]}
    // Errors are logged with the file and JSON path; null only when the text is not JSON.
    static std::shared_ptr<Material> FromJson(std::string_view text, const std::string& file);
    static const std::shared_ptr<Material>& defaultMaterial();

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    const TextureSlot* Slot(std::string_view property) const;
    TextureSlot& SlotForWrite(std::string_view property);
    Vector4 Default(std::string_view property) const;

    std::string shader_;
    int renderQueue_ = -1;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, Matrix4x4, std::less<>> matrices_;
    std::set<std::string> keywords_;
    uint64_t version_ = 0;
};

}  // namespace eng
