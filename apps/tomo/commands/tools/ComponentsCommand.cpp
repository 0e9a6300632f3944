#include "apps/tomo/commands/tools/ComponentsCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo::app {
namespace {

using eng::FieldInfo;
using eng::Json;
using eng::TypeInfo;

constexpr size_t kMaxDefaultChars = 80;

// A number as files write it: the shortest text that reads back as the same float (fields hold
// floats, JSON holds doubles), whole numbers without a point. Written the same in every locale.
std::string NumberText(double v) {
    char buffer[64];
    const double whole = std::nearbyint(v);
    if (whole == v && std::fabs(v) < 1e15) {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(whole));
        return std::string(buffer, r.ptr);
    }
    auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v));
    return std::string(buffer, r.ptr);
}

void WriteJson(const Json& j, std::string& out) {
    if (j.is_number_float()) {
        out += NumberText(j.get<double>());
    } else if (j.is_array()) {
        out += '[';
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ", ";
            WriteJson(j[i], out);
        }
        out += ']';
    } else if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto& [key, value] : j.items()) {
            if (!first) out += ", ";
            first = false;
            out += Json(key).dump(-1, ' ', true) + ": ";
            WriteJson(value, out);
        }
        out += '}';
    } else {
        out += j.dump(-1, ' ', true);  // ASCII only, so that a cut never splits a character
    }
}

// A table cell: pipes escaped, long values cut.
std::string Cell(std::string text) {
    if (text.size() > kMaxDefaultChars) text = text.substr(0, kMaxDefaultChars - 3) + "...";
    std::string out;
    for (char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

std::string Anchor(const std::string& name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string TypeName(const std::string& name, const TypeInfo* record) {
    if (record) return "[`" + name + "`](#" + Anchor(name) + ")";
    return name;
}

std::string FieldType(const FieldInfo& f) {
    if (f.kind == eng::FieldKind::List) return "list of " + TypeName(f.elementTypeName, f.record);
    return TypeName(f.typeName, f.record);
}

std::string DefaultText(const FieldInfo& f, const void* self) {
    if (!f.write || !self) return {};
    eng::WriteContext ctx;
    std::string out;
    WriteJson(f.write(self, ctx), out);
    return "`" + Cell(out) + "`";
}

// The chain from the root base down to `type`.
std::vector<const TypeInfo*> Chain(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->base()) chain.insert(chain.begin(), t);
    return chain;
}

void WriteTable(const TypeInfo& type, const void* self, std::ostream& out) {
    bool any = false;
    for (const TypeInfo* t : Chain(type)) {
        for (const FieldInfo& f : t->ownFields()) {
            if (!any) {
                out << "| field | type | default | cap | of |\n|---|---|---|---|---|\n";
                any = true;
            }
            out << "| `" << f.name << "` | " << FieldType(f) << " | " << DefaultText(f, self) << " | "
                << (f.cap ? NumberText(*f.cap) : "") << " | " << (t == &type ? "" : "`" + t->name() + "`")
                << " |\n";
        }
    }
    if (!any) out << "No fields.\n";
}

void WriteBases(const TypeInfo& type, std::ostream& out) {
    if (!type.base()) return;
    out << "Base:";
    for (const TypeInfo* t = type.base(); t; t = t->base()) out << (t == type.base() ? " `" : " < `") << t->name() << "`";
    out << ".\n\n";
}

// The records the fields of `type` (and of those records) hold, by name.
void CollectRecords(const TypeInfo& type, std::map<std::string, const TypeInfo*>& records) {
    for (const FieldInfo* f : type.AllFields())
        if (f->record && records.emplace(f->record->name(), f->record).second) CollectRecords(*f->record, records);
}

constexpr const char* kHeader = R"(# Component reference

Every component type a book's scene and template files can name, read from the type registry:
`tomo components` prints this file and `./dev docs` writes it (a test fails when it falls behind
the code; do not edit it by hand). How a scene file names them is in the
[book author's guide](../books/README.md).

A component is written in an object's `"components"` as `{ "type": "Name", "field": value, ... }`;
a transform type goes in the object's `"transform"` with `"type"`. A field a file leaves out keeps
the default below. The types: `boolean`, `int`, `float` and `string` as in JSON; `Vector2`,
`Vector3`, `Vector4` and `Quaternion` arrays of 2, 3, 4 and 4 numbers (a rotation may also be
given as 3 angles in degrees); `Color` an array `[r, g, b, a]` of 0 to 1 (`a` may be left out) or a text `"#RRGGBB"` or
`"#RRGGBBAA"`;
`Reference` `{ "ref": "Parent/Child" }` (a path of object names from a root object of the same
file) with `"component": "Type"` to name one of its components, or `null`; `Event` a list of
calls; a list a JSON array; an enumeration the name of one of its values; a record (linked) an
object of its fields. "cap" is the most a count may hold: a larger value is cut to it with a
warning. "of" names the base type a field comes from.

)";

}  // namespace

std::string ComponentReference() {
    eng::Engine engine;
    std::vector<const TypeInfo*> types = eng::Registry::All();
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    std::ostringstream out;
    out << kHeader;
    std::map<std::string, const TypeInfo*> records;
    const TypeInfo& component = eng::TypeOf<eng::Component>();
    const TypeInfo& transform = eng::TypeOf<eng::Transform>();
    for (bool transforms : {false, true}) {
        out << (transforms ? "## Transform types\n\n" : "## Components\n\n");
        for (const TypeInfo* type : types) {
            if (type->isRecord() || !type->IsA(component) || type->IsA(transform) != transforms) continue;
            std::unique_ptr<eng::Object> instance(type->CreateObject());
            if (!instance) continue;  // abstract: its fields are listed with each type built on it
            out << "### " << type->name() << "\n\n";
            WriteBases(*type, out);
            WriteTable(*type, static_cast<const eng::Object*>(instance.get()), out);
            out << "\n";
            CollectRecords(*type, records);
        }
    }
    out << "## Records\n\nThe values of fields of these types are JSON objects of their fields.\n\n";
    for (auto& [name, record] : records) {
        std::shared_ptr<void> instance = record->CreateRecord();
        out << "### " << name << "\n\n";
        WriteTable(*record, instance.get(), out);
        out << "\n";
    }
    return out.str();
}

int RunComponents(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "usage: tomo components\n";
        return 2;
    }
    out << ComponentReference();
    return 0;
}

}  // namespace tomo::app
