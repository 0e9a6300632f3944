#pragma once
// eng::Value: the one argument a named message, an invocation or an event binding carries.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace eng {

// A registered record held by value (copied in and out).
struct RecordValue {
    const TypeInfo* type = nullptr;
    std::shared_ptr<const void> data;
};

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3,
                                 Vector4, Quaternion, Color, ObjectId, RecordValue>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(Vector2 v) : v_(v) {}
    Value(Vector3 v) : v_(v) {}
    Value(Vector4 v) : v_(v) {}
    Value(Quaternion v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(ObjectId v) : v_(v) {}
    Value(Object* o) : v_(o ? o->id() : ObjectId{}) {}
    template <class T>
    Value(const Ref<T>& r) : v_(r.id()) {}
    Value(RecordValue v) : v_(std::move(v)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    // The empty value, shared, for calls without an argument on hot paths.
    static const Value& None();
    const Storage& storage() const { return v_; }
    // A short readable form for logs and dumps.
    std::string ToString() const;
    // The name of the held kind: "none", "bool", "int", "float", "string", "Vector3", ...
    const char* KindName() const;

    template <class T>
    const T* Get() const { return std::get_if<T>(&v_); }

private:
    Storage v_;
};

template <class T, class Variant>
struct IsAlternative;
template <class T, class... A>
struct IsAlternative<T, std::variant<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};

// Conversion of a value to a C++ argument type; nullopt when it does not fit.
// Numbers convert between int, float and bool; object ids to references and pointers.
template <class T, class = void>
struct ValueCast {
    static std::optional<T> From(const Value& v) {
        if constexpr (IsAlternative<T, Value::Storage>::value) {
            if (auto* p = v.Get<T>()) return *p;
        }
        return std::nullopt;
    }
};

template <class T>
struct ValueCast<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static std::optional<T> From(const Value& v) {
        if (auto* b = v.Get<bool>()) return static_cast<T>(*b);
        if (auto* i = v.Get<int>()) return static_cast<T>(*i);
        if (auto* f = v.Get<float>()) return static_cast<T>(*f);
        return std::nullopt;
    }
};

template <>
struct ValueCast<std::string> {
    static std::optional<std::string> From(const Value& v) {
        if (auto* s = v.Get<std::string>()) return *s;
        return std::nullopt;
    }
};

template <class T>
struct ValueCast<Ref<T>> {
    static std::optional<Ref<T>> From(const Value& v) {
        if (v.isNone()) return Ref<T>();
        if (auto* id = v.Get<ObjectId>()) return Ref<T>::FromId(*id);
        return std::nullopt;
    }
};

template <class T>
struct ValueCast<T*> {
    static std::optional<T*> From(const Value& v) {
        if (auto r = ValueCast<Ref<std::remove_const_t<T>>>::From(v)) return r->get();
        return std::nullopt;
    }
};

template <>
struct ValueCast<Value> {
    static std::optional<Value> From(const Value& v) { return v; }
};

template <class T>
std::optional<std::decay_t<T>> ValueAs(const Value& v) {
    return ValueCast<std::decay_t<T>>::From(v);
}

}  // namespace eng
