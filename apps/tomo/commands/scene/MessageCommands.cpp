// `messages on|off [NAME ...]`: while on, every named message delivered to an object (SendMessage,
// SendMessageUpwards, BroadcastMessage; once per receiving object) is printed as
//   message FRAME TARGET_PATH METHOD [ARG]
// optionally only those whose method is one of the NAMEs. Numbers are written with '.'.
#include <ostream>
#include <set>
#include <string>
#include <variant>

#include "apps/tomo/Script.h"
#include "engine/core/MessageTrace.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/text/Culture.h"

namespace tomo::app {
namespace {

// At most four decimals, with trailing zeros dropped: 1.5 gives "1.5" and 2 gives "2".
std::string Number(double v) { return eng::FormatNumber(v, "0.####"); }

std::string Numbers(std::initializer_list<float> values) {
    std::string out = "(";
    // The size passes 1 once a value follows the bracket, so commas stand only between values: {1,
    // 2.5} gives "(1, 2.5)".
    for (float v : values) out += (out.size() > 1 ? ", " : "") + Number(v);
    return out + ")";
}

// The path of an object, or of a component's object with its type.
std::string ObjectText(eng::ObjectId id) {
    // The id is looked up when the line is printed. If nothing is found, both casts give null and
    // the result is "null".
    eng::Object* o = eng::Object::Find(id);
    if (auto* so = dynamic_cast<eng::SceneObject*>(o)) return so->Path();
    if (auto* c = dynamic_cast<eng::Component*>(o))
        return (c->gameObject() ? c->gameObject()->Path() : std::string("?")) + ":" + c->GetType().name();
    return "null";
}

// std::visit needs an overload that accepts each alternative of the value's storage, so a new kind
// of value needs one here too.
std::string ArgText(const eng::Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return Number(i); }
        std::string operator()(float f) const { return Number(f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(eng::Vector2 p) const { return Numbers({p.x, p.y}); }
        std::string operator()(eng::Vector3 p) const { return Numbers({p.x, p.y, p.z}); }
        std::string operator()(eng::Vector4 p) const { return Numbers({p.x, p.y, p.z, p.w}); }
        std::string operator()(eng::Quaternion q) const { return Numbers({q.x, q.y, q.z, q.w}); }
        std::string operator()(eng::Color c) const { return "RGBA" + Numbers({c.r, c.g, c.b, c.a}); }
        std::string operator()(eng::ObjectId id) const { return ObjectText(id); }
        // Prints just the record's type name, not its fields.
        std::string operator()(const eng::RecordValue& r) const { return r.type ? r.type->name() : "record"; }
    };
    return std::visit(Visitor{}, v.storage());
}

bool Messages(const Args& a, ScriptContext& ctx) {
    // NAMEs are accepted only after "on"; "off" with further words is refused.
    if (a.empty() || (a[0] != "on" && a[0] != "off") || (a[0] == "off" && a.size() > 1)) return false;
    if (a[0] == "off") {
        eng::MessageTrace::Set(nullptr);
        return true;
    }
    // An empty set means no filter, so plain "messages on" prints all methods. Names must match
    // exactly.
    std::set<std::string, std::less<>> only(a.begin() + 1, a.end());
    // The callback outlives this call, so it takes pointers to the stream and the engine, and both
    // must live as long as the trace is set. The name set is copied into it.
    std::ostream* out = &ctx.out;
    eng::Engine* engine = &ctx.engine;
    eng::MessageTrace::Set([out, engine, only](const eng::SceneObject& to, eng::Name method, const eng::Value& arg) {
        const std::string& name = method.str();
        if (!only.empty() && !only.contains(name)) return;
        // The frame number is read when the message is delivered, not when the command ran.
        std::string line = "message " + std::to_string(engine->time().frameCount) + " " + to.Path() + " " + name;
        // A message without an argument ends after the method name, with no trailing space.
        if (!arg.isNone()) line += " " + ArgText(arg);
        *out << line << "\n";
    });
    return true;
}

const CommandRegistrar command{"messages", "messages on|off [NAME ...]", Messages};

}  // namespace
}  // namespace tomo::app
