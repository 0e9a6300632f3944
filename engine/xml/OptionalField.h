#pragma once
// Record fields that may be absent: std::optional<T> of any field type. An absent value writes
// no element in record XML (and null in JSON); a present empty text or list writes an empty one.
//
//   struct Store { TOMO_RECORD(Store) std::optional<std::string> className; };
#include <optional>

#include "engine/core/types/TypeBuilder.h"

namespace eng {

template <class T>
struct FieldTraits<std::optional<T>> {
    static constexpr FieldKind kind = FieldTraits<T>::kind;
    static std::string TypeName() { return FieldTraits<T>::TypeName(); }
    static bool Read(std::optional<T>& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value = out.value_or(T{});
        if (!FieldTraits<T>::Read(value, j, ctx)) return false;
        out = std::move(value);
        return true;
    }
    static Json Write(const std::optional<T>& v, WriteContext& ctx) {
        return v ? FieldTraits<T>::Write(*v, ctx) : Json(nullptr);
    }
};

// A list's elements are described through the optional as well.
template <class T>
struct ElementOf<std::optional<std::vector<T>>> {
    using type = T;
};

template <class T>
struct ValueCast<std::optional<T>> {
    static std::optional<std::optional<T>> From(const Value& v) {
        if (v.isNone()) return std::optional<T>();
        if (auto inner = ValueCast<T>::From(v)) return std::optional<T>(std::move(*inner));
        return std::nullopt;
    }
};

}  // namespace eng
