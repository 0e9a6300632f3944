// The resource kinds this module decodes: textures and sprites (PNG, JPEG), models and meshes
// (glTF; "Models/Jupiter#Flattened" is the mesh of a morph target), materials (.mat.json).
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Model.h"
#include "engine/scene3d/Texture.h"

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
    RegisterBuiltinAsset<Material>("builtin/Default-Material", [] { return Material::defaultMaterial(); });
    RegisterBuiltinAsset<Texture2D>("builtin/White", [] { return Texture2D::whiteTexture(); });
    RegisterBuiltinAsset<Texture2D>("builtin/Black", [] { return Texture2D::blackTexture(); });
    return true;
}();

}  // namespace
}  // namespace eng
