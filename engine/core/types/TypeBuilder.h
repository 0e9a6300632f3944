#pragma once
// What a source that registers types needs (see engine/core/Type.h): JSON field traits, the
// contexts that read and write fields, the builder behind TOMO_REGISTER and TOMO_DESCRIBE, and
// the full JSON library. Headers that only name Json keep to engine/core/Type.h.
#include <nlohmann/json.hpp>

#include "engine/core/routines/Event.h"
#include "engine/core/types/Type.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// Reading and writing fields as JSON.

class ReadContext {
public:
    explicit ReadContext(std::string file = {}) : file_(std::move(file)) {}
    virtual ~ReadContext() = default;

    // Path bookkeeping for error messages.
    void Push(std::string_view key) { path_.emplace_back(key); }
    void Push(size_t index) { path_.push_back(std::to_string(index)); }
    void Pop() { path_.pop_back(); }
    std::string Path() const;
    // The objects being built, outermost first, for messages that name an object by its path.
    void EnterObject(const SceneObject& o) { objects_.push_back(&o); }
    void LeaveObject() { objects_.pop_back(); }
    // "Orbits/Arc": the names of the objects entered; empty outside any.
    std::string ObjectPath() const;
    const std::string& file() const { return file_; }

    // Records an error at the current path (logged by whoever owns the context).
    void Error(std::string reason);
    const std::vector<LoadError>& errors() const { return errors_; }
    // Records a warning at the current path: the value was read, then changed, or read in a way
    // the author may not mean. Kept apart from the errors, which tell that something was not read.
    void Warn(std::string reason);
    const std::vector<LoadError>& warnings() const { return warnings_; }

    // References inside the file are resolved once every object exists.
    using Fixup = std::function<void(Object* target)>;
    void DeferReference(const Json& spec, const std::string& wantedType, Fixup fixup);
    // Resolves a reference spec to an object or component; null when it names nothing.
    virtual Object* Resolve(const Json& spec, const std::string& wantedType);
    void ResolveDeferred();

protected:
    // A warning about the reference being resolved, at the place of that reference.
    void WarnReference(std::string reason);

private:
    struct Pending {
        Json spec;
        std::string wantedType;
        std::string path;
        Fixup fixup;
    };
    std::string file_;
    std::vector<std::string> path_;
    std::vector<LoadError> errors_;
    std::vector<LoadError> warnings_;
    std::vector<const SceneObject*> objects_;
    std::vector<Pending> pending_;
    std::string resolving_;  // the path of the reference being resolved
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // How a reference is written; the default writes the live object's id.
    virtual Json Reference(const Object* target);
};

// An object entered while it is built (ReadContext::EnterObject).
struct ObjectScope {
    ObjectScope(ReadContext& c, const SceneObject& o) : ctx(c) { ctx.EnterObject(o); }
    ~ObjectScope() { ctx.LeaveObject(); }
    ReadContext& ctx;
};

// Scoped path element.
struct PathScope {
    PathScope(ReadContext& c, std::string_view key) : ctx(c) { ctx.Push(key); }
    PathScope(ReadContext& c, size_t index) : ctx(c) { ctx.Push(index); }
    ~PathScope() { ctx.Pop(); }
    ReadContext& ctx;
};

template <class T>
const TypeInfo& TypeOf();

namespace detail {
// The first component of a scene object that passes the test (null for other objects).
Object* FirstComponentWhere(Object* sceneObject, bool (*test)(Object*));
}  // namespace detail

#define TOMO_SIMPLE_TRAITS(T, KIND, NAME)                                          \
    template <>                                                                    \
    struct FieldTraits<T> {                                                        \
        static constexpr FieldKind kind = FieldKind::KIND;                         \
        static std::string TypeName() { return NAME; }                             \
        static bool Read(T& out, const Json& j, ReadContext& ctx);                 \
        static Json Write(const T& v, WriteContext& ctx);                          \
    };

TOMO_SIMPLE_TRAITS(bool, Bool, "boolean")
TOMO_SIMPLE_TRAITS(int, Int, "int")
TOMO_SIMPLE_TRAITS(unsigned, Int, "unsignedInt")
TOMO_SIMPLE_TRAITS(long long, Int, "long")
TOMO_SIMPLE_TRAITS(float, Float, "float")
TOMO_SIMPLE_TRAITS(double, Float, "double")
TOMO_SIMPLE_TRAITS(std::string, String, "string")
TOMO_SIMPLE_TRAITS(Vector2, Vector2, "Vector2")
TOMO_SIMPLE_TRAITS(Vector3, Vector3, "Vector3")
TOMO_SIMPLE_TRAITS(Vector4, Vector4, "Vector4")
TOMO_SIMPLE_TRAITS(Quaternion, Quaternion, "Quaternion")
TOMO_SIMPLE_TRAITS(Color, Color, "Color")
TOMO_SIMPLE_TRAITS(Value, Other, "Value")
#undef TOMO_SIMPLE_TRAITS

template <NamedEnum T>
struct FieldTraits<T> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string TypeName() { return EnumTypeName(static_cast<T*>(nullptr)); }
    static bool Read(T& out, const Json& j, ReadContext& ctx) {
        auto entries = TomoEnumEntries(static_cast<T*>(nullptr));
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<int>());
            return true;
        }
        if (j.is_string()) {
            for (auto& e : entries)
                if (j.get_ref<const std::string&>() == e.name) {
                    out = static_cast<T>(e.value);
                    return true;
                }
            ctx.Error("unknown " + TypeName() + " value \"" + j.get<std::string>() + "\"");
            return false;
        }
        ctx.Error("expected a " + TypeName() + " name or number");
        return false;
    }
    static Json Write(const T& v, WriteContext&) {
        for (auto& e : TomoEnumEntries(static_cast<T*>(nullptr)))
            if (e.value == static_cast<int>(v)) return e.name;
        return static_cast<int>(v);
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T> && !NamedEnum<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string TypeName() { return "int"; }
    static bool Read(T& out, const Json& j, ReadContext& ctx) {
        if (!j.is_number_integer()) {
            ctx.Error("expected an integer");
            return false;
        }
        out = static_cast<T>(j.get<int>());
        return true;
    }
    static Json Write(const T& v, WriteContext&) { return static_cast<int>(v); }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::Reference;
    static std::string TypeName() { return "Reference"; }
    static bool Read(Ref<T>& out, const Json& j, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return true;
        ctx.DeferReference(j, WantedTypeName(), [&out](Object* target) { out = Ref<T>(Target(target)); });
        return true;
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) {
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return ctx.Reference(t);
        else
            return ctx.Reference(dynamic_cast<const Object*>(t));
    }
    static std::string WantedTypeName();
    // The object itself when it is a T, else its first component that is one.
    static T* Target(Object* o) {
        if (!o) return nullptr;
        if (auto* t = ObjectCast<T>(o)) return t;
        return ObjectCast<T>(
            detail::FirstComponentWhere(o, [](Object* c) { return ObjectCast<T>(c) != nullptr; }));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "ArrayOf" + FieldTraits<T>::TypeName(); }
    static bool Read(std::vector<T>& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array");
            return false;
        }
        // Sized once so that deferred references keep pointing at the right elements.
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope scope(ctx, i);
            ok = FieldTraits<T>::Read(out[i], j[i], ctx) && ok;
        }
        return ok;
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldTraits<T>::Write(e, ctx));
        return a;
    }
};

// std::vector<bool> has proxy elements; lists of flags are read through a plain copy.
template <>
struct FieldTraits<std::vector<bool>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "ArrayOfBoolean"; }
    static bool Read(std::vector<bool>& out, const Json& j, ReadContext& ctx);
    static Json Write(const std::vector<bool>& v, WriteContext& ctx);
};

// Events read and write their persistent bindings.
template <class... Args>
struct FieldTraits<Event<Args...>> {
    static constexpr FieldKind kind = FieldKind::Event;
    static std::string TypeName() { return "Event"; }
    static bool Read(Event<Args...>& out, const Json& j, ReadContext& ctx) {
        return EventBase::ReadCalls(out, j, ctx);
    }
    static Json Write(const Event<Args...>& v, WriteContext& ctx) { return EventBase::WriteCalls(v, ctx); }
};

bool ReadFields(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx);
Json WriteFields(const TypeInfo& type, const void* self, WriteContext& ctx);

template <RecordType T>
struct FieldTraits<T> {
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string TypeName() { return TypeOf<T>().name(); }
    static bool Read(T& out, const Json& j, ReadContext& ctx) { return ReadFields(TypeOf<T>(), &out, j, ctx); }
    static Json Write(const T& v, WriteContext& ctx) { return WriteFields(TypeOf<T>(), &v, ctx); }
};

template <class T>
struct ElementOf {
    using type = void;
};
template <class T>
struct ElementOf<std::vector<T>> {
    using type = T;
};

// ---------------------------------------------------------------------------------------------
// Building a description.

namespace detail {
std::string ShortTypeName(std::string_view qualified);
void LogBadArgument(const MethodInfo& m, const Value& arg);
void LogMissingArgument(const MethodInfo& m);
bool StartRoutineOn(Object* self, Routine&& routine, Name name);

template <class V>
Value ToValue(const V& v) {
    if constexpr (std::is_constructible_v<Value, const V&> && !std::is_pointer_v<V>)
        return Value(v);
    else if constexpr (std::is_enum_v<V>)
        return Value(static_cast<int>(v));
    else if constexpr (RecordType<V>)
        return RecordToValue(v);
    else
        return Value();
}

// "ArcRenderer.segments of \"Orbit/Arc\": 100000000 is more than its cap of 4096: cut to 4096";
// The object is named from the objects the context is building, or, without a context (a value
// set at run time), from the component `self`; a record names none.
std::string CapReason(const TypeInfo& type, const void* self, bool isComponent, const ReadContext* ctx,
                      std::string_view field, double value, double cap);
// Logs a cut made outside a file read (a value set by name at run time).
void LogCapped(const std::string& reason);

template <class V>
bool FromValue(V& out, const Value& v) {
    if constexpr (std::is_same_v<V, std::vector<bool>>) {
        return false;
    } else {
        auto converted = ValueAs<V>(v);
        if (!converted) return false;
        out = std::move(*converted);
        return true;
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
    template <class C>
    static C* Self(void* p) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<C*>(static_cast<Object*>(p));
        else
            return static_cast<C*>(p);
    }
    template <class C>
    static const C* Self(const void* p) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const C*>(static_cast<const Object*>(p));
        else
            return static_cast<const C*>(p);
    }

    template <class F>
    static FieldInfo Describe(std::string_view name) {
        FieldInfo f;
        f.name = std::string(name);
        f.typeName = FieldTraits<F>::TypeName();
        f.kind = FieldTraits<F>::kind;
        using E = typename ElementOf<F>::type;
        if constexpr (!std::is_void_v<E>) {
            f.elementKind = FieldTraits<E>::kind;
            f.elementTypeName = FieldTraits<E>::TypeName();
            if constexpr (RecordType<E>) f.record = &TypeOf<E>();
        }
        if constexpr (RecordType<F>) f.record = &TypeOf<F>();
        return f;
    }

    template <class A>
    static std::string ArgName() {
        if constexpr (requires { FieldTraits<A>::TypeName(); })
            return FieldTraits<A>::TypeName();
        else
            return "object";
    }

    template <class... A>
    struct First {
        using type = void;
    };
    template <class A0>
    struct First<A0> {
        using type = std::decay_t<A0>;
    };

public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    void SetName(std::string_view qualified) { info_.name_ = detail::ShortTypeName(qualified); }

    template <class B>
    void SetBase() {
        if constexpr (!std::is_void_v<B>) {
            static_assert(std::is_base_of_v<B, T>, "the base must be a base class");
            info_.base_ = &TypeOf<B>();
        }
    }

    template <class C, class F>
    void Field(std::string_view name, F C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f = Describe<F>(name);
        f.read = [member](void* self, const Json& j, ReadContext& ctx) {
            return FieldTraits<F>::Read(Self<C>(self)->*member, j, ctx);
        };
        f.write = [member](const void* self, WriteContext& ctx) {
            return FieldTraits<F>::Write(Self<C>(self)->*member, ctx);
        };
        f.get = [member](const void* self) { return detail::ToValue(Self<C>(self)->*member); };
        f.set = [member](void* self, const Value& v) {
            return detail::FromValue(Self<C>(self)->*member, v);
        };
        info_.fields_.push_back(std::move(f));
    }

    // Caps a number field already described by Field: a value read or set by name above `most`
    // is cut to `most`, with one warning naming the file, the place and the field.
    template <class C, class F>
    void Cap(std::string_view name, F C::*member, std::type_identity_t<F> most) {
        static_assert(std::is_arithmetic_v<F>, "a cap holds a number");
        FieldInfo* f = nullptr;
        for (auto& own : info_.fields_)
            if (own.name == name) f = &own;
        if (!f) {
            Log::Error("cap on \"" + std::string(name) + "\", which is not a field of " + info_.name_);
            return;
        }
        f->cap = static_cast<double>(most);
        const TypeInfo* type = &info_;
        constexpr bool component = std::is_base_of_v<Object, T>;
        auto cut = [member, most, type, field = f->name](void* self,
                                                         const ReadContext* ctx) -> std::optional<std::string> {
            F& v = Self<C>(self)->*member;
            if (!(v > most)) return std::nullopt;
            std::string reason = detail::CapReason(*type, self, component, ctx, field, static_cast<double>(v),
                                                   static_cast<double>(most));
            v = most;
            return reason;
        };
        f->read = [read = std::move(f->read), cut](void* self, const Json& j, ReadContext& ctx) {
            if (!read(self, j, ctx)) return false;
            if (auto reason = cut(self, &ctx)) ctx.Warn(std::move(*reason));
            return true;
        };
        f->set = [set = std::move(f->set), cut](void* self, const Value& v) {
            if (!set(self, v)) return false;
            if (auto reason = cut(self, nullptr)) detail::LogCapped(*reason);
            return true;
        };
    }

    // A value reached through a getter and a setter (the setter may have side effects).
    template <class C, class G, class S>
    void Property(std::string_view name, G (C::*getter)() const, void (C::*setter)(S)) {
        using F = std::decay_t<G>;
        FieldInfo f = Describe<F>(name);
        f.isProperty = true;
        f.read = [getter, setter](void* self, const Json& j, ReadContext& ctx) {
            F v = (Self<C>(self)->*getter)();
            if (!FieldTraits<F>::Read(v, j, ctx)) return false;
            (Self<C>(self)->*setter)(v);
            return true;
        };
        f.write = [getter](const void* self, WriteContext& ctx) {
            return FieldTraits<F>::Write((Self<C>(self)->*getter)(), ctx);
        };
        f.get = [getter](const void* self) { return detail::ToValue((Self<C>(self)->*getter)()); };
        f.set = [setter](void* self, const Value& v) {
            F value{};
            if (!detail::FromValue(value, v)) return false;
            (Self<C>(self)->*setter)(value);
            return true;
        };
        info_.fields_.push_back(std::move(f));
    }

    template <class C, class R, class... A>
    void Method(std::string_view name, R (C::*method)(A...)) {
        AddMethod<C, R, A...>(name, [method](C* t, A... a) -> R { return (t->*method)(a...); });
    }
    template <class C, class R, class... A>
    void Method(std::string_view name, R (C::*method)(A...) const) {
        AddMethod<C, R, A...>(name, [method](C* t, A... a) -> R { return (t->*method)(a...); });
    }

    // The same with the method as a constant, so its call is compiled into the invoker instead
    // of going through a member pointer on every call (what `methods(...)` registers).
    template <auto M>
    void Method(std::string_view name) {
        ConstantMethod<M>(name, M);
    }

private:
    template <auto M, class C, class R, class... A>
    void ConstantMethod(std::string_view name, R (C::*)(A...)) {
        AddMethod<C, R, A...>(name, [](C* t, A... a) -> R { return (t->*M)(a...); });
    }
    template <auto M, class C, class R, class... A>
    void ConstantMethod(std::string_view name, R (C::*)(A...) const) {
        AddMethod<C, R, A...>(name, [](C* t, A... a) -> R { return (t->*M)(a...); });
    }

    template <class C, class R, class... A, class Fn>
    void AddMethod(std::string_view name, Fn call) {
        static_assert(sizeof...(A) <= 1, "a callable method takes no argument or one");
        static_assert(std::is_base_of_v<Object, C>, "methods are registered on components");
        MethodInfo m;
        m.name = Name(name);
        m.arity = sizeof...(A);
        m.isRoutine = std::is_same_v<R, Routine>;
        if constexpr (sizeof...(A) == 1) m.argTypeName = ArgName<typename First<A...>::type>();
        m.invoke = MakeInvoker<C, R, A...>(call, m.name);
        info_.methods_[m.name] = std::move(m);
    }

    template <class C, class R, class... A, class Fn>
    static MethodInvoker MakeInvoker(Fn call, Name name) {
        return MethodInvoker([call, name](Object* self, const Value* arg) -> bool {
            C* target = static_cast<C*>(self);
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                return Call<R>(self, name, [&] { return call(target); });
            } else {
                using Arg = typename First<A...>::type;
                if (!arg) {
                    detail::LogMissingArgument(*TypeOf<T>().FindMethod(name));
                    return false;
                }
                auto converted = ValueAs<Arg>(*arg);
                if (!converted) {
                    detail::LogBadArgument(*TypeOf<T>().FindMethod(name), *arg);
                    return false;
                }
                return Call<R>(self, name, [&] { return call(target, std::move(*converted)); });
            }
        });
    }

    template <class R, class Fn>
    static bool Call(Object* self, Name name, Fn&& fn) {
        if constexpr (std::is_same_v<R, Routine>)
            return detail::StartRoutineOn(self, fn(), name);
        else
            fn();
        return true;
    }

    TypeInfo& info_;
};

namespace detail {
TypeInfo* NewTypeInfo();

template <class T>
TypeInfo* BuildType() {
    TypeInfo* info = NewTypeInfo();
    TypeBuilder<T> builder(*info);
    T::Describe(builder);
    return info;
}

template <class T>
void SetFactories(TypeInfo& info, std::function<Object*()>& createObject,
                  std::function<std::shared_ptr<void>()>& createRecord,
                  std::function<std::shared_ptr<void>(const void*)>& copyRecord) {
    (void)info;
    if constexpr (std::is_base_of_v<Object, T>) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            createObject = [] { return static_cast<Object*>(new T()); };
    } else {
        createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        copyRecord = [](const void* p) {
            return std::static_pointer_cast<void>(std::make_shared<T>(*static_cast<const T*>(p)));
        };
    }
}
}  // namespace detail

// Registration support. Kept out of TypeInfo's public face.
struct TypeAccess {
    template <class T>
    static void Finish(TypeInfo& info) {
        detail::SetFactories<T>(info, info.createObject_, info.createRecord_, info.copyRecord_);
        info.isRecord_ = !std::is_base_of_v<Object, T>;
    }
};

// T's description, built on first use; a base is built first through its own StaticType().
template <class T>
const TypeInfo& DescribedType() {
    static TypeInfo* info = [] {
        TypeInfo* i = detail::BuildType<T>();
        TypeAccess::Finish<T>(*i);
        return i;
    }();
    return *info;
}

template <class T>
struct TypeRegistrar {
    TypeRegistrar() { Registry::Add(TypeOf<T>()); }
};

template <class T>
std::string FieldTraits<Ref<T>>::WantedTypeName() {
    if constexpr (std::is_base_of_v<Object, T> && requires { T::StaticType(); })
        return TypeOf<T>().name();
    else
        return std::string();
}

}  // namespace eng

#define TOMO_SECTION_fields(...) TOMO_EACH(TOMO_FIELD_, __VA_ARGS__)
#define TOMO_SECTION_methods(...) TOMO_EACH(TOMO_METHOD_, __VA_ARGS__)
// caps((segments, 4096), (sides, 64)): the most each number field may hold (TypeBuilder::Cap).
#define TOMO_SECTION_caps(...) TOMO_EACH(TOMO_CAP_, __VA_ARGS__)
#define TOMO_CAP_(pair) TOMO_CAP_PAIR_ pair
#define TOMO_CAP_PAIR_(x, most) b.Cap(#x, &Self::x, most);
#define TOMO_FIELD_(x) b.Field(#x, &Self::x);
#define TOMO_METHOD_(x) b.template Method<&Self::x>(#x);
#define TOMO_SECTION_(x) TOMO_SECTION_##x

#define TOMO_STATIC_TYPE_(T) \
    const ::eng::TypeInfo& T::StaticType() { return ::eng::DescribedType<T>(); }

// Describes T (with its base, or void for none) in one place, in T's .cpp.
#define TOMO_REGISTER(T, B, ...)                                                      \
    TOMO_STATIC_TYPE_(T)                                                              \
    void T::Describe(::eng::TypeBuilder<T>& b) {                                      \
        using Self = T;                                                               \
        (void)sizeof(Self);                                                           \
        b.SetName(#T);                                                                \
        b.template SetBase<B>();                                                      \
        __VA_OPT__(TOMO_SECTIONS(TOMO_SECTION_, __VA_ARGS__))                         \
    }                                                                                 \
    static const ::eng::TypeRegistrar<T> TOMO_CAT(tomo_registrar_, __COUNTER__);

// Like TOMO_REGISTER, but the description is written by hand in the braces that follow:
//   TOMO_DESCRIBE(Transform, Component) { b.Property("localPosition", ...); }
#define TOMO_DESCRIBE(T, B)                                                           \
    TOMO_STATIC_TYPE_(T)                                                              \
    static const ::eng::TypeRegistrar<T> TOMO_CAT(tomo_registrar_, __COUNTER__);      \
    static void TOMO_CAT(T, _DescribeBody)(::eng::TypeBuilder<T> & b);                \
    void T::Describe(::eng::TypeBuilder<T>& b) {                                      \
        b.SetName(#T);                                                                \
        b.template SetBase<B>();                                                      \
        TOMO_CAT(T, _DescribeBody)(b);                                                \
    }                                                                                 \
    static void TOMO_CAT(T, _DescribeBody)(::eng::TypeBuilder<T> & b)
