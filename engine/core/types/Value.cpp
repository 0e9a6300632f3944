/*
 * Turns a Value into text and supplies the shared empty one. ToString visits the variant and picks
 * an overload by the held type; the vector, quaternion and colour overloads share Floats for their
 * bracketed lists. KindName maps the variant's index to a fixed name instead.
 */
#include "engine/core/types/Value.h"

#include "engine/core/types/Type.h"
#include "engine/math/NumberText.h"

namespace eng {
namespace {

std::string Floats(std::initializer_list<float> values) {
    std::string out = "(";
    bool first = true;
    for (float v : values) {
        out += (first ? "" : ", ") + GeneralText(v);
        first = false;
    }
    return out + ")";
}

}  // namespace

const char* Value::KindName() const {
    // Order follows Value::Storage, since index() selects the entry: ObjectId is alternative 10
    // and so reads "object". A new alternative needs its name at the same position.
    static const char* const names[] = {"none",    "bool",    "int",        "float",
                                        "string",  "Vector2", "Vector3",    "Vector4",
                                        "Quaternion", "Color", "object",    "record"};
    return names[v_.index()];
}

std::string Value::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // Reuses the list form and cuts off the brackets: "(1.5)" has 5 characters, so substr(1,
        // 3) leaves "1.5".
        std::string operator()(float f) const { return Floats({f}).substr(1, Floats({f}).size() - 2); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vector2 v) const { return Floats({v.x, v.y}); }
        std::string operator()(Vector3 v) const { return Floats({v.x, v.y, v.z}); }
        std::string operator()(Vector4 v) const { return Floats({v.x, v.y, v.z, v.w}); }
        std::string operator()(Quaternion q) const { return Floats({q.x, q.y, q.z, q.w}); }
        std::string operator()(Color c) const { return "RGBA" + Floats({c.r, c.g, c.b, c.a}); }
        std::string operator()(ObjectId id) const {
            // An id that Find no longer resolves prints as "null", so the text depends on which
            // objects exist at the time of the call.
            return Object::Find(id) ? "object#" + std::to_string(id.index) : "null";
        }
        std::string operator()(const RecordValue& r) const { return r.type ? r.type->name() : "record"; }
    };
    return std::visit(Visitor{}, v_);
}

const Value& Value::None() {
    static const Value none;
    return none;
}

}  // namespace eng
