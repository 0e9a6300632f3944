#pragma once
// Shared assets (meshes, materials, textures, sprites, clips, controllers). They are not scene
// objects: components hold them by std::shared_ptr, and files name them by resource path
// ("Models/Cube", or a built-in name such as "builtin/Cube"). A field of type
// std::shared_ptr<SomeAsset> reads a path string and writes the asset's path back
// (engine/scene3d/AssetField.h, for the sources that register such fields).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Type.h"
#include "engine/io/Resources.h"

namespace eng {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
    std::string path;  // the resource path it was loaded from; empty for assets made at run time
};

// Built-in assets by name, found before the book's resources ("builtin/Cube").
template <class T>
std::map<std::string, std::shared_ptr<T>, std::less<>>& BuiltinAssets() {
    static std::map<std::string, std::shared_ptr<T>, std::less<>> table;
    return table;
}

// A built-in asset of that name, else the resource at that path; null when neither exists.
template <class T>
std::shared_ptr<T> LoadAsset(std::string_view path) {
    auto& table = BuiltinAssets<T>();
    if (auto it = table.find(path); it != table.end()) return it->second;
    std::shared_ptr<T> asset = Resources::Load<T>(path);
    if (asset && asset->path.empty()) asset->path = std::string(path);
    if (asset && asset->name.empty()) {
        size_t slash = path.rfind('/');
        asset->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    return asset;
}

template <class T>
concept AssetType = std::is_base_of_v<Asset, T>;

// Messages and bindings pass assets by path.
template <AssetType T>
struct ValueCast<std::shared_ptr<T>> {
    static std::optional<std::shared_ptr<T>> From(const Value& v) {
        if (v.isNone()) return std::shared_ptr<T>();
        if (auto* s = v.Get<std::string>()) {
            if (auto asset = LoadAsset<T>(*s)) return asset;
        }
        return std::nullopt;
    }
};

}  // namespace eng
