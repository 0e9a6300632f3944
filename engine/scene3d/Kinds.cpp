// The resource kinds this module decodes: textures and sprites (PNG, JPEG), models and meshes
// (glTF; "Models/Jupiter#Flattened" is the mesh of a morph target), materials (.mat.json), render
// textures (.rt.json: {"width": 512, "height": 512, "depth": 24}).
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/types/Type.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Model.h"

namespace eng {
namespace {

// "Icons/Star.png" -> "Star" (LoadAsset fills in the resource path).
std::string Stem(const std::string& file) {
    size_t slash = file.rfind('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    return base.substr(0, base.find('.'));
}

std::shared_ptr<void> DecodeTexture(const std::vector<uint8_t>& bytes, const std::string& path) {
    auto t = Texture2D::Decode(bytes, path);
    if (t) t->name = Stem(path);
    return t;
}

std::shared_ptr<void> DecodeSprite(const std::vector<uint8_t>& bytes, const std::string& path) {
    auto t = Texture2D::Decode(bytes, path);
    if (!t) return nullptr;
    t->name = Stem(path);
    return Sprite::FromTexture(t);
}

// External buffers and images come from the model's own source (book folder or bundle).
std::shared_ptr<Model> LoadModel(const ResourceSource& source, const std::vector<uint8_t>& bytes, const std::string& path) {
    return Model::Load(bytes, path, [&source](const std::string& file) { return source.Read(file); });
}

std::shared_ptr<void> DecodeModel(const ResourceSource& source, const std::vector<uint8_t>& bytes, const std::string& path) {
    return LoadModel(source, bytes, path);
}

// A model file read as a mesh: its first mesh.
std::shared_ptr<void> DecodeMesh(const ResourceSource& source, const std::vector<uint8_t>& bytes, const std::string& path) {
    auto model = LoadModel(source, bytes, path);
    if (!model || model->meshes.empty()) return nullptr;
    return model->meshes.front();
}

// "Models/Jupiter#Flattened": the mesh of a morph target of the (cached) model.
std::shared_ptr<void> LoadMorphTarget(std::string_view path, std::string_view target) {
    auto model = Resources::Load<Model>(path);
    if (!model) return nullptr;
    auto mesh = model->FindMorphTarget(target);
    if (!mesh) Log::Error(model->name + ": no morph target \"" + std::string(target) + "\"");
    return mesh;
}

// A render texture file: its size (1 to 4096 pixels a side) and depth bits (0, 16, 24 or 32).
// The file is a few numbers: anything past 1 KB is refused before parsing, which also bounds nesting.
std::shared_ptr<void> DecodeRenderTexture(const std::vector<uint8_t>& bytes, const std::string& path) {
    if (bytes.size() > 1024) {
        Log::Error(path + ": a render texture file holds only its size; this one is " + std::to_string(bytes.size()) + " bytes");
        return nullptr;
    }
    const Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    auto side = [&](const char* key) {
        const auto it = j.is_object() ? j.find(key) : j.end();
        return it != j.end() && it->is_number_integer() ? it->get<long long>() : -1LL;
    };
    const long long w = side("width"), h = side("height");
    long long depth = j.is_object() && j.contains("depth") ? side("depth") : 24;
    if (w < 1 || h < 1 || w > 4096 || h > 4096 || (depth != 0 && depth != 16 && depth != 24 && depth != 32)) {
        Log::Error(path + ": a render texture needs \"width\" and \"height\" from 1 to 4096 and a \"depth\" of 0, 16, 24 or 32");
        return nullptr;
    }
    auto t = std::make_shared<RenderTexture>(static_cast<int>(w), static_cast<int>(h), static_cast<int>(depth));
    t->name = Stem(path);
    t->Create();
    return t;
}

std::shared_ptr<void> DecodeMaterial(const std::vector<uint8_t>& bytes, const std::string& path) {
    return Material::FromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

const bool kRegistered = [] {
    Resources::RegisterKind<Texture2D>({".png", ".jpg", ".jpeg"}, DecodeTexture);
    Resources::RegisterKind<Sprite>({".png", ".jpg", ".jpeg"}, DecodeSprite);
    Resources::RegisterSourceKind<Model>({".gltf", ".glb"}, DecodeModel);
    Resources::RegisterSourceKind<Mesh>({".gltf", ".glb"}, DecodeMesh);
    Resources::RegisterParts<Mesh>(LoadMorphTarget);
    Resources::RegisterKind<Material>({".mat.json"}, DecodeMaterial);
    Resources::RegisterKind<RenderTexture>({".rt.json"}, DecodeRenderTexture);
    RegisterBuiltinAsset<Material>("builtin/Default-Material", [] { return Material::defaultMaterial(); });
    RegisterBuiltinAsset<Texture2D>("builtin/White", [] { return Texture2D::whiteTexture(); });
    RegisterBuiltinAsset<Texture2D>("builtin/Black", [] { return Texture2D::blackTexture(); });
    return true;
}();

}  // namespace
}  // namespace eng
