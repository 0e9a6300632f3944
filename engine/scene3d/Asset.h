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
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/types/Type.h"
#include "engine/io/Resources.h"

namespace eng {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
    std::string path;  // the resource path it was loaded from; empty for assets made at run time
};

// How each built-in asset is made, by name ("builtin/Cube"). Filled by static initialisers, like
// the type registry, and read only afterwards.
template <class T>
using BuiltinMaker = std::shared_ptr<T> (*)();
template <class T>
std::vector<std::pair<std::string, BuiltinMaker<T>>>& BuiltinMakers() {
    static std::vector<std::pair<std::string, BuiltinMaker<T>>> makers;
    return makers;
}
template <class T>
void RegisterBuiltinAsset(std::string name, BuiltinMaker<T> make) {
    BuiltinMakers<T>().emplace_back(std::move(name), make);
}

// The engine's built-in assets by name, made from the makers when the table is first used.
template <class T>
struct BuiltinAssetTable {
    std::map<std::string, std::shared_ptr<T>, std::less<>> table;
    void Install(Engine&) {
        for (const auto& [name, make] : BuiltinMakers<T>()) table[name] = make();
    }
};

// Built-in assets by name, found before the book's resources ("builtin/Cube").
template <class T>
std::map<std::string, std::shared_ptr<T>, std::less<>>& BuiltinAssets() {
    return Subsystem<BuiltinAssetTable<T>>().table;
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
