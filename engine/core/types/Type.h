#pragma once
// The type registry: one description per component or record type (name, base, fields and
// callable methods). It drives scene and template loading, cloning, record XML, named messages,
// timed invocations and event bindings. Only registered methods can be reached by name.
//
//   class ColorFade : public eng::Behaviour {
//       TOMO_COMPONENT(ColorFade)          // first in the class body; leaves access public
//       eng::Color fromColor = eng::Color::white;
//       void Play();
//   };
//   TOMO_REGISTER(ColorFade, eng::Behaviour, fields(fromColor), methods(Play))   // in the .cpp
//
// Records (plain structs saved as XML or passed in messages) use TOMO_RECORD(T) and
// TOMO_REGISTER(T, void, fields(...)).
//
// This header is what a component or record declaration needs; it names Json only through
// nlohmann/json_fwd.hpp. The sources that register types (TOMO_REGISTER, TOMO_DESCRIBE) and the
// readers of field JSON include engine/core/TypeBuilder.h, which brings the field traits, the
// builder and the full JSON library.
#include <concepts>
#include <functional>
#include <span>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"
#include "engine/core/objects/Name.h"
#include "engine/core/types/Preprocessor.h"
#include "engine/core/types/Value.h"

namespace eng {

using Json = nlohmann::json;
class Object;
class SceneObject;
class Routine;
template <class T>
class TypeBuilder;

// How a field's value is shaped, for writers that need more than JSON (record XML).
enum class FieldKind { Bool, Int, Float, String, Enum, Vector2, Vector3, Vector4, Quaternion, Color,
                       Rect, Reference, Record, List, Curve, Event, Other };

class ReadContext;
class WriteContext;

struct FieldInfo {
    std::string name;
    std::string typeName;         // "float", "string", "Vector3", a record's or enum's name...
    FieldKind kind = FieldKind::Other;
    FieldKind elementKind = FieldKind::Other;  // for lists
    std::string elementTypeName;               // for lists
    const TypeInfo* record = nullptr;          // the record type, or the list's element record type
    bool isProperty = false;                   // set through a setter rather than stored
    // The most a number field may hold (a count or size a book sets); larger values read from a
    // file or set by name are cut to it with a warning. Unset for fields without a cap.
    std::optional<double> cap;
    // `self` is the Object* of a component, or the address of a record.
    std::function<bool(void* self, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* self, WriteContext& ctx)> write;
    std::function<Value(const void* self)> get;
    std::function<bool(void* self, const Value& value)> set;
};

// A small, allocation-free callable for registered methods: the call through it is one
// indirect jump, which keeps named messages close to a direct call.
class MethodInvoker {
public:
    MethodInvoker() = default;
    template <class F>
    explicit MethodInvoker(F f) {
        static_assert(sizeof(F) <= sizeof(storage_) && std::is_trivially_copyable_v<F>,
                      "an invoker holds a small, trivially copyable callable");
        new (storage_) F(f);
        fn_ = [](const unsigned char* storage, Object* self, const Value* arg) {
            return (*std::launder(reinterpret_cast<const F*>(storage)))(self, arg);
        };
    }
    bool operator()(Object* self, const Value* arg) const { return fn_(storage_, self, arg); }
    explicit operator bool() const { return fn_ != nullptr; }

private:
    bool (*fn_)(const unsigned char*, Object*, const Value*) = nullptr;
    alignas(std::max_align_t) unsigned char storage_[32] = {};
};

struct MethodInfo {
    Name name;
    int arity = 0;                 // 0 or 1
    std::string argTypeName;       // empty when it takes none
    bool isRoutine = false;        // returns an eng::Routine, started on the receiver
    // Calls the method; `arg` is null when the caller sent nothing. False when the argument
    // did not fit (the reason is logged).
    MethodInvoker invoke;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool isRecord() const { return isRecord_; }
    bool IsA(const TypeInfo& other) const;
    // Whether objects whose GetType() is this type are instances of `target`'s class. The
    // registered bases answer yes at once; otherwise `test` (a dynamic_cast) of the first
    // object asked about answers, and the answer is kept with this type.
    bool IsKindOf(const TypeInfo& target, Object* sample, bool (*test)(Object*)) const;

    // Own fields only / base fields first, then own.
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    // The method of that name on this type or its bases, or null.
    const MethodInfo* FindMethod(Name name) const;

    // Creates a default instance of a component type (null for abstract types and records).
    Object* CreateObject() const { return createObject_ ? createObject_() : nullptr; }
    // Creates a default record.
    std::shared_ptr<void> CreateRecord() const { return createRecord_ ? createRecord_() : nullptr; }
    // Copies a record of this type.
    std::shared_ptr<void> CopyRecord(const void* from) const { return copyRecord_(from); }

private:
    template <class T>
    friend class TypeBuilder;
    friend class Registry;
    friend struct TypeAccess;

    std::string name_;
    const TypeInfo* base_ = nullptr;
    bool isRecord_ = false;
    std::vector<FieldInfo> fields_;
    std::unordered_map<Name, MethodInfo> methods_;
    mutable std::unique_ptr<std::unordered_map<Name, const MethodInfo*>> flatMethods_;  // with bases
    mutable std::vector<std::pair<const TypeInfo*, bool>> kinds_;  // IsKindOf's kept answers
    std::function<Object*()> createObject_;
    std::function<std::shared_ptr<void>()> createRecord_;
    std::function<std::shared_ptr<void>(const void*)> copyRecord_;
};

// Types by name, for files that name a component type.
class Registry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

// One error met while reading a file.
struct LoadError {
    std::string file;
    std::string path;   // JSON pointer, e.g. "/objects/0/components/1/fields/speed"
    std::string reason;
    bool warning = false;  // the value was read, changed (a count cut to its cap, say)
    std::string ToString() const;
};

// Where an entry was read from: the file and the JSON path of the entry (a component's, say),
// kept by what checks its values later to name the place in its warnings.
struct ReadPlace {
    std::string file;
    std::string path;
    static ReadPlace Of(const ReadContext& ctx);
    explicit operator bool() const { return !file.empty(); }
    // "file: /objects/3/components/0/below" for a JSON path below the entry ("/sceneSetup/2").
    std::string At(std::string_view below = {}) const;
};

// Enumerations that files may name: TOMO_ENUM(MyEnum, A, B, C) next to the enum.
struct EnumEntry {
    const char* name;
    int value;
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T* p) { TomoEnumEntries(p); };

// A registered type's description; TOMO_COMPONENT and TOMO_RECORD declare T::StaticType(),
// TOMO_REGISTER and TOMO_DESCRIBE define it in T's .cpp.
template <class T>
const TypeInfo& TypeOf() {
    return T::StaticType();
}

template <class T>
concept RecordType = requires { { T::StaticType() } -> std::same_as<const TypeInfo&>; } &&
                     !std::is_base_of_v<Object, T>;

// FieldTraits<T>: how one C++ type reads from and writes to JSON (engine/core/TypeBuilder.h).
template <class T, class = void>
struct FieldTraits;

// Records travel in values as copies.
template <RecordType T>
struct ValueCast<T> {
    static std::optional<T> From(const Value& v) {
        auto* r = v.Get<RecordValue>();
        if (!r || r->type != &TypeOf<T>() || !r->data) return std::nullopt;
        return *static_cast<const T*>(r->data.get());
    }
};

template <RecordType T>
Value RecordToValue(const T& record) {
    return Value(RecordValue{&TypeOf<T>(), std::make_shared<T>(record)});
}

}  // namespace eng

// Declares the registry hooks inside a component class body. Leaves access public.
#define TOMO_COMPONENT(T)                                                              \
public:                                                                                \
    static void Describe(::eng::TypeBuilder<T>& b);                                    \
    static const ::eng::TypeInfo& StaticType();                                        \
    const ::eng::TypeInfo& GetType() const override { return StaticType(); }

// Declares the registry hooks inside a record struct body.
#define TOMO_RECORD(T)                                                                 \
    static void Describe(::eng::TypeBuilder<T>& b);                                    \
    static const ::eng::TypeInfo& StaticType();

// Names the values of an enumeration for files: TOMO_ENUM(CameraClearFlags, Skybox, SolidColor)
// next to the enum, in the same namespace.
#define TOMO_ENUM_ENTRY_(x) ::eng::EnumEntry{#x, static_cast<int>(TomoEnumType::x)},
#define TOMO_ENUM(E, ...)                                                             \
    inline std::span<const ::eng::EnumEntry> TomoEnumEntries(E*) {                    \
        using TomoEnumType = E;                                                       \
        static const ::eng::EnumEntry entries[] = {TOMO_EACH(TOMO_ENUM_ENTRY_, __VA_ARGS__)}; \
        return entries;                                                               \
    }                                                                                 \
    inline std::string EnumTypeName(E*) { return #E; }
