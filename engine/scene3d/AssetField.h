#pragma once
// Assets as registered field types: a std::shared_ptr<SomeAsset> field reads a resource path
// (or a built-in name) and writes the asset's path back, or its name when it has no path.
#include <memory>
#include <string>

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/Asset.h"

namespace eng {

template <AssetType T>
struct FieldTraits<std::shared_ptr<T>> {
    static constexpr FieldKind kind = FieldKind::Other;
    static std::string TypeName() { return T::kAssetKind; }
    static bool Read(std::shared_ptr<T>& out, const Json& j, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return true;
        if (!j.is_string()) {
            ctx.Error(std::string("expected a ") + T::kAssetKind + " resource path");
            return false;
        }
        out = LoadAsset<T>(j.get_ref<const std::string&>());
        if (out) return true;
        ctx.Error(std::string("no ") + T::kAssetKind + " \"" + j.get<std::string>() + "\"");
        return false;
    }
    static Json Write(const std::shared_ptr<T>& v, WriteContext&) {
        if (!v) return nullptr;
        return v->path.empty() ? v->name : v->path;
    }
};

}  // namespace eng
