#pragma once
// Rect as a registered field type: [x, y, width, height] or {"x", "y", "width", "height"} in
// files, a Vector4 (x, y, width, height) in values.
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Rect.h"

namespace eng {

template <>
struct FieldTraits<Rect> {
    static constexpr FieldKind kind = FieldKind::Rect;
    static std::string TypeName() { return "Rect"; }
    static bool Read(Rect& out, const Json& j, ReadContext& ctx) {
        if (j.is_object() && (j.contains("width") || j.contains("height"))) {
            // Members of any type: the vector read below reports one that is not a number.
            Json v = {j.value("x", Json(out.x)), j.value("y", Json(out.y)), j.value("width", Json(out.width)),
                      j.value("height", Json(out.height))};
            return Read(out, v, ctx);
        }
        Vector4 v{out.x, out.y, out.width, out.height};
        if (!FieldTraits<Vector4>::Read(v, j, ctx)) return false;
        out = {v.x, v.y, v.z, v.w};
        return true;
    }
    static Json Write(const Rect& r, WriteContext&) { return {r.x, r.y, r.width, r.height}; }
};

template <>
struct ValueCast<Rect> {
    static std::optional<Rect> From(const Value& v) {
        if (auto* p = v.Get<Vector4>()) return Rect{p->x, p->y, p->z, p->w};
        return std::nullopt;
    }
};

}  // namespace eng
