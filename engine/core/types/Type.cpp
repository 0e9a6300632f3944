/*
 * Keeps the process-wide registry of described types and uses it to turn JSON into field values
 * and back. ReadFields looks up each JSON key through the type's base chain and hands the value to
 * that field's reader, which in turn relies on the FieldTraits conversions below. Readers report
 * failures to a ReadContext, which stamps them with the path open at that moment, so errors must
 * be raised while the matching PathScope is alive. References to objects are queued during reading
 * and bound afterwards by ResolveDeferred, once their targets can exist.
 */
#include "engine/core/types/TypeBuilder.h"

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <unordered_map>

namespace eng {
namespace {

// Hashes std::string and string_view alike, so lookups by a file's text need no copy.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct RegistryState {
    std::map<std::string, const TypeInfo*, std::less<>> byName;           // in name order, for All()
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> lookup;  // for Find()
    // A deque because appending to it never moves the elements already there: both maps, and
    // callers of NewTypeInfo, hold plain pointers into it.
    std::deque<TypeInfo> storage;
};

// Built on the first call, so a type registered during static initialisation finds the maps ready
// whatever order the source files initialise in.
RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

// --- TypeInfo ---------------------------------------------------------------------------------

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

// Tries the base chain, then the answers remembered in kinds_, and only then runs `test` on the
// sample. The answer is kept for the whole type, so `test` must depend on the sample's type alone
// and not on its current state.
bool TypeInfo::IsKindOf(const TypeInfo& target, Object* sample, bool (*test)(Object*)) const {
    if (IsA(target)) return true;
    for (auto& [type, is] : kinds_)
        if (type == &target) return is;
    const bool is = test(sample);
    kinds_.emplace_back(&target, is);
    return is;
}

// Collects the chain from this type up to its root, then walks it backwards, so base fields come
// before derived ones. A name declared at two levels appears twice. The pointers refer to elements
// of each type's fields_, so that list must not change while they are in use.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields_) out.push_back(&f);
    return out;
}

// Searches from this type towards the root, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(Name name) const {
    // Flattened on first lookup, when every base has been described.
    if (!flatMethods_) {
        // The table stores addresses of entries inside each methods_ and is filled once: a method
        // added to this type or a base after the first lookup is not in it.
        flatMethods_ = std::make_unique<std::unordered_map<Name, const MethodInfo*>>();
        for (const TypeInfo* t = this; t; t = t->base_)
            for (auto& [n, m] : t->methods_) flatMethods_->emplace(n, &m);  // nearest type wins
    }
    auto m = flatMethods_->find(name);
    return m == flatMethods_->end() ? nullptr : m->second;
}

// --- Registry ---------------------------------------------------------------------------------

void Registry::Add(const TypeInfo& type) {
    auto& s = State();
    // The first type to claim a name keeps it. Adding the same type again is silent, while a
    // different type under that name is logged and left out.
    auto [it, inserted] = s.byName.emplace(type.name(), &type);
    if (!inserted && it->second != &type) Log::Error("Two types are registered as " + type.name());
    // Uses the pointer byName holds rather than &type, so Find() and All() agree on the winner
    // after a name clash.
    s.lookup.emplace(type.name(), it->second);
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& s = State();
    auto it = s.lookup.find(name);
    return it == s.lookup.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : State().byName) out.push_back(t);
    return out;
}

namespace detail {

TypeInfo* NewTypeInfo() { return &State().storage.emplace_back(); }

std::string ShortTypeName(std::string_view qualified) {
    // Cuts after the last "::", so "eng::Light" gives "Light"; a name without a qualifier is kept
    // whole.
    auto pos = qualified.rfind("::");
    if (pos != std::string_view::npos) qualified.remove_prefix(pos + 2);
    while (!qualified.empty() && qualified.front() == ' ') qualified.remove_prefix(1);
    return std::string(qualified);
}

void LogBadArgument(const MethodInfo& m, const Value& arg) {
    Log::Error("Failed to call function " + m.name.str() + ": it takes a " + m.argTypeName +
               " but was given a " + arg.KindName());
}

void LogMissingArgument(const MethodInfo& m) {
    Log::Error("Failed to call function " + m.name.str() +
               ": calling it with no parameters but the function requires 1");
}

}  // namespace detail

// --- Errors and contexts ----------------------------------------------------------------------

std::string LoadError::ToString() const {
    std::string out = file.empty() ? std::string("<memory>") : file;
    out += ": ";
    // An empty path means the document's root and is shown as "/", giving for instance "<memory>:
    // /: expected an object of fields".
    out += path.empty() ? "/" : path;
    out += ": ";
    out += reason;
    return out;
}

ReadPlace ReadPlace::Of(const ReadContext& ctx) { return {ctx.file(), ctx.Path()}; }

// `below` is joined on without a separator, so it has to bring its own leading '/'.
std::string ReadPlace::At(std::string_view below) const {
    return (file.empty() ? std::string("<memory>") : file) + ": " + path + std::string(below);
}

// Puts '/' before each open segment: "objects" then "3" gives "/objects/3", and no open segment
// gives an empty string.
std::string ReadContext::Path() const {
    std::string out;
    for (auto& p : path_) {
        out += '/';
        out += p;
    }
    return out;
}

void ReadContext::Error(std::string reason) {
    errors_.push_back({file_, Path(), std::move(reason)});
}

std::string ReadContext::ObjectPath() const {
    std::string out;
    for (const SceneObject* o : objects_) {
        if (!out.empty()) out += '/';
        out += o->name;
    }
    return out;
}

void ReadContext::Warn(std::string reason) {
    warnings_.push_back({file_, Path(), std::move(reason), true});
}

// By the time references are resolved the reader has left the place they were written, so path_ no
// longer describes it. The path saved with the reference is used instead; resolving_ holds it only
// while ResolveDeferred is inside Resolve().
void ReadContext::WarnReference(std::string reason) {
    warnings_.push_back({file_, resolving_, std::move(reason), true});
}

namespace detail {
namespace {
// Whole numbers in full ("100000000", not "1e+08"), others in their shortest form.
std::string CapNumber(double v) {
    char buf[64];
    // The size limit is tested first and keeps the cast to long long in range. Not-a-number and
    // infinities fail it too, and take the floating-point branch.
    const bool whole = std::abs(v) < 1e15 && v == std::floor(v);
    auto [end, ec] = whole ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v))
                           : std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
}  // namespace

// Builds a line such as: Light.range of "Root/Lamp": 500 is more than its cap of 100: cut to 100.
// The object's path comes from the load in progress when there is one, otherwise from the
// component's own game object; with neither, the "of" part is dropped.
std::string CapReason(const TypeInfo& type, const void* self, bool isComponent, const ReadContext* ctx,
                      std::string_view field, double value, double cap) {
    std::string out = type.name() + "." + std::string(field);
    std::string object = ctx ? ctx->ObjectPath() : std::string();
    if (object.empty() && isComponent) {
        // A void pointer carries no type to check, so `isComponent` may be true only when `self`
        // was made from an Object pointer. The dynamic_cast can verify the rest only after that.
        auto* c = dynamic_cast<const Component*>(static_cast<const Object*>(self));
        if (c && c->gameObject()) object = c->gameObject()->Path();
    }
    if (!object.empty()) out += " of \"" + object + "\"";
    return out + ": " + CapNumber(value) + " is more than its cap of " + CapNumber(cap) + ": cut to " +
           CapNumber(cap);
}

void LogCapped(const std::string& reason) { Log::Warning(reason); }
}  // namespace detail

// The path is taken now because the scopes that form it close before the reference is resolved.
// Whatever `fixup` writes to must still exist when ResolveDeferred runs.
void ReadContext::DeferReference(const Json& spec, const std::string& wantedType, Fixup fixup) {
    pending_.push_back({spec, wantedType, Path(), std::move(fixup)});
}

Object* ReadContext::Resolve(const Json& spec, const std::string&) {
    // Outside a scene file the only references are live object ids.
    if (spec.is_object() && spec.contains("id") && spec["id"].is_array() && spec["id"].size() == 2 &&
        spec["id"][0].is_number_unsigned() && spec["id"][1].is_number_unsigned())
        return Object::Find({spec["id"][0].get<uint32_t>(), spec["id"][1].get<uint32_t>()});
    return nullptr;
}

void ReadContext::ResolveDeferred() {
    // The list is taken out before the walk, so a reference deferred by Resolve() or a fixup goes
    // into the emptied pending_ and cannot disturb the loop. It waits for the next call.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        resolving_ = p.path;
        Object* target = Resolve(p.spec, p.wantedType);
        resolving_.clear();
        if (!target) {
            errors_.push_back({file_, p.path, "reference " + p.spec.dump() + " names nothing"});
        }
        // Runs for an unresolved reference as well, after its error is recorded, so every fixup
        // must accept null.
        p.fixup(target);
    }
}

// Writes the same {"id": [index, generation]} shape that ReadContext::Resolve reads; no target
// becomes JSON null.
Json WriteContext::Reference(const Object* target) {
    if (!target) return nullptr;
    return Json{{"id", {target->id().index, target->id().generation}}};
}

// --- Field traits -----------------------------------------------------------------------------

namespace {

// Booleans count as 1 and 0, and this carries over to the integer, float and vector readers built
// on it. Numbers that are not finite are refused.
bool ReadNumber(double& out, const Json& j, ReadContext& ctx) {
    if (j.is_number()) {
        out = j.get<double>();
        if (std::isfinite(out)) return true;
    } else if (j.is_boolean()) {
        out = j.get<bool>() ? 1 : 0;
        return true;
    }
    ctx.Error("expected a number");
    return false;
}

// Reads N floats from [a, b, c] or {"x": a, ...} with the given member names.
template <size_t N>
bool ReadFloats(float (&out)[N], const Json& j, ReadContext& ctx, const char* const (&names)[N],
                size_t minimum = N) {
    if (j.is_array()) {
        // `minimum` lets an array stop short; the elements it does not reach keep what the caller
        // put in `out`.
        if (j.size() < minimum || j.size() > N) {
            ctx.Error("expected an array of " + std::to_string(N) + " numbers");
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            double d;
            PathScope s(ctx, i);
            if (!ReadNumber(d, j[i], ctx)) return false;
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < N; ++i) {
            auto it = j.find(names[i]);
            // Members left out keep the caller's value: {"y": 5} read over (1, 2, 3) gives (1, 5,
            // 3). Members with other names are ignored without an error.
            if (it == j.end()) continue;
            double d;
            PathScope s(ctx, names[i]);
            if (!ReadNumber(d, *it, ctx)) return false;
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    ctx.Error("expected an array of numbers");
    return false;
}

const char* const kXY[] = {"x", "y"};
const char* const kXYZ[] = {"x", "y", "z"};
const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two hex digits make one channel from 0 to 1: "#FF8000" gives 1, 128/255 (about 0.502), 0 and
// alpha 1. `out` is assigned only after all digits have been checked.
bool ParseHexColor(std::string_view s, Color& out) {
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 1 because six digits fill just the first three channels.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

bool FieldTraits<bool>::Read(bool& out, const Json& j, ReadContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    // Whole numbers are taken too, with anything but 0 as true. A number written with a fraction,
    // even 1.0, is refused.
    if (j.is_number_integer()) {
        out = j.get<long long>() != 0;
        return true;
    }
    ctx.Error("expected true or false");
    return false;
}
Json FieldTraits<bool>::Write(const bool& v, WriteContext&) { return v; }

// Goes through double, so 3.0 is accepted as 3 and 3.5 is refused, as is -1 for an unsigned field.
// The range test comes before the cast because converting a double the integer type cannot hold is
// undefined.
template <class I>
static bool ReadInteger(I& out, const Json& j, ReadContext& ctx) {
    double d;
    if (!ReadNumber(d, j, ctx)) return false;
    if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::lowest()) ||
        d > static_cast<double>(std::numeric_limits<I>::max())) {
        ctx.Error("expected a whole number in range");
        return false;
    }
    out = static_cast<I>(d);
    return true;
}

bool FieldTraits<int>::Read(int& out, const Json& j, ReadContext& ctx) { return ReadInteger(out, j, ctx); }
Json FieldTraits<int>::Write(const int& v, WriteContext&) { return v; }
bool FieldTraits<unsigned>::Read(unsigned& out, const Json& j, ReadContext& ctx) {
    return ReadInteger(out, j, ctx);
}
Json FieldTraits<unsigned>::Write(const unsigned& v, WriteContext&) { return v; }
bool FieldTraits<long long>::Read(long long& out, const Json& j, ReadContext& ctx) {
    return ReadInteger(out, j, ctx);
}
Json FieldTraits<long long>::Write(const long long& v, WriteContext&) { return v; }

bool FieldTraits<float>::Read(float& out, const Json& j, ReadContext& ctx) {
    double d;
    if (!ReadNumber(d, j, ctx)) return false;
    out = static_cast<float>(d);
    return true;
}
Json FieldTraits<float>::Write(const float& v, WriteContext&) { return v; }
bool FieldTraits<double>::Read(double& out, const Json& j, ReadContext& ctx) {
    return ReadNumber(out, j, ctx);
}
Json FieldTraits<double>::Write(const double& v, WriteContext&) { return v; }

bool FieldTraits<std::string>::Read(std::string& out, const Json& j, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error("expected a string");
        return false;
    }
    out = j.get<std::string>();
    return true;
}
Json FieldTraits<std::string>::Write(const std::string& v, WriteContext&) { return v; }

bool FieldTraits<Vector2>::Read(Vector2& out, const Json& j, ReadContext& ctx) {
    // Starts from the current value so that an object naming only some members changes only those.
    // Reading into a local array also leaves `out` untouched when a later element fails; the other
    // vector readers do the same.
    float f[2] = {out.x, out.y};
    if (!ReadFloats(f, j, ctx, kXY)) return false;
    out = {f[0], f[1]};
    return true;
}
Json FieldTraits<Vector2>::Write(const Vector2& v, WriteContext&) { return {v.x, v.y}; }

bool FieldTraits<Vector3>::Read(Vector3& out, const Json& j, ReadContext& ctx) {
    float f[3] = {out.x, out.y, out.z};
    if (!ReadFloats(f, j, ctx, kXYZ)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}
Json FieldTraits<Vector3>::Write(const Vector3& v, WriteContext&) { return {v.x, v.y, v.z}; }

bool FieldTraits<Vector4>::Read(Vector4& out, const Json& j, ReadContext& ctx) {
    float f[4] = {out.x, out.y, out.z, out.w};
    if (!ReadFloats(f, j, ctx, kXYZW)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}
Json FieldTraits<Vector4>::Write(const Vector4& v, WriteContext&) { return {v.x, v.y, v.z, v.w}; }

// A stored quaternion is made a unit unless it already is one to float rounding: normalising a
// unit quaternion again can move its last bits, so a rotation read and written back would never
// settle.
static Quaternion UnitRotation(Quaternion q) {
    const float lengthSquared = Quaternion::Dot(q, q);
    // Compares the squared length, which spares a square root; near 1 it strays about twice as far
    // as the length itself, so this allows roughly 5e-7 either way.
    if (std::fabs(lengthSquared - 1.0f) <= 1e-6f) return q;
    return q.normalized();
}

// Rotations are written as [x, y, z] Euler degrees or as [x, y, z, w] quaternions.
bool FieldTraits<Quaternion>::Read(Quaternion& out, const Json& j, ReadContext& ctx) {
    float f[4] = {out.x, out.y, out.z, out.w};
    if (!ReadFloats(f, j, ctx, kXYZW, 3)) return false;
    // Only an array of exactly three numbers means Euler degrees. An object sets quaternion
    // components even when it names just x, y and z, and Write gives four numbers, so written
    // rotations come back through the quaternion branch.
    if (j.is_array() && j.size() == 3)
        out = Quaternion::Euler(f[0], f[1], f[2]);
    else
        out = UnitRotation({f[0], f[1], f[2], f[3]});
    return true;
}
Json FieldTraits<Quaternion>::Write(const Quaternion& v, WriteContext&) {
    return {v.x, v.y, v.z, v.w};
}

bool FieldTraits<Color>::Read(Color& out, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        if (ParseHexColor(j.get_ref<const std::string&>(), out)) return true;
        ctx.Error("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    // Alpha starts at 1 rather than at out.a, so [r, g, b] or an object without "a" gives an
    // opaque colour whatever the field held before. Unlike hex digits, these numbers are used as
    // they are, without dividing by 255.
    float f[4] = {out.r, out.g, out.b, 1.0f};
    if (!ReadFloats(f, j, ctx, kRGBA, 3)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}
Json FieldTraits<Color>::Write(const Color& v, WriteContext&) { return {v.r, v.g, v.b, v.a}; }

Value JsonToValue(const Json& j);

bool FieldTraits<Value>::Read(Value& out, const Json& j, ReadContext& ctx) {
    out = JsonToValue(j);
    // JsonToValue gives an empty Value both for null and for arrays and objects, so the JSON
    // itself has to tell a legitimate null from a wrong shape.
    if (out.isNone() && !j.is_null()) {
        ctx.Error("expected a constant: a number, a string, true or false");
        return false;
    }
    return true;
}
Json FieldTraits<Value>::Write(const Value& v, WriteContext&) {
    const auto& s = v.storage();
    if (auto* b = std::get_if<bool>(&s)) return *b;
    if (auto* i = std::get_if<int>(&s)) return *i;
    if (auto* f = std::get_if<float>(&s)) return *f;
    if (auto* str = std::get_if<std::string>(&s)) return *str;
    // A Value holding none of these four kinds is written as null.
    return nullptr;
}

bool FieldTraits<std::vector<bool>>::Read(std::vector<bool>& out, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected an array");
        return false;
    }
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope s(ctx, i);
        // std::vector<bool> packs its elements and cannot give out a bool&, so each one is read
        // into a local and then appended.
        bool b = false;
        if (!FieldTraits<bool>::Read(b, j[i], ctx)) return false;
        out.push_back(b);
    }
    return true;
}
Json FieldTraits<std::vector<bool>>::Write(const std::vector<bool>& v, WriteContext&) {
    Json a = Json::array();
    for (bool b : v) a.push_back(b);
    return a;
}

Value JsonToValue(const Json& j) {
    if (j.is_boolean()) return Value(j.get<bool>());
    // Must come before is_number(), which is also true for integers: 3 becomes an int and 3.0 a
    // float.
    if (j.is_number_integer()) return Value(j.get<int>());
    if (j.is_number()) return Value(j.get<float>());
    if (j.is_string()) return Value(j.get<std::string>());
    return Value();
}

// Goes on after an unknown or bad field, so one pass reports every problem and still applies the
// good fields. Fields the JSON does not mention keep their values. `self` must point to an object
// of `type`, since the field readers get it untyped.
bool ReadFields(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object of fields");
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathScope scope(ctx, it.key());
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            ctx.Error("unknown field \"" + it.key() + "\" of " + type.name());
            ok = false;
            continue;
        }
        // The read stands on the left of && so that it still runs once an earlier field has
        // failed.
        ok = f->read(self, it.value(), ctx) && ok;
    }
    return ok;
}

Json WriteFields(const TypeInfo& type, const void* self, WriteContext& ctx) {
    Json out = Json::object();
    // Base fields are written first, so where a derived type reuses a name its value replaces the
    // base one, matching the field FindField picks on reading.
    for (const FieldInfo* f : type.AllFields()) out[f->name] = f->write(self, ctx);
    return out;
}

}  // namespace eng
