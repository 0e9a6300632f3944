#include "engine/xml/RecordXml.h"

#include <memory>

#include "engine/core/TypeBuilder.h"
#include "engine/xml/Xml.h"
#include "engine/xml/XmlNumber.h"

namespace eng::RecordXml {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr std::string_view kNamespaces =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// The shape of a value: enough to name its elements and convert its text.
struct Shape {
    FieldKind kind = FieldKind::Other;
    std::string typeName;
    const TypeInfo* record = nullptr;
    std::shared_ptr<Shape> element;  // lists
};

struct NamedKind {
    std::string_view name;
    FieldKind kind;
};
constexpr NamedKind kPrimitives[] = {
    {"boolean", FieldKind::Bool},       {"int", FieldKind::Int},         {"unsignedInt", FieldKind::Int},
    {"long", FieldKind::Int},           {"float", FieldKind::Float},     {"double", FieldKind::Float},
    {"string", FieldKind::String},      {"Vector2", FieldKind::Vector2}, {"Vector3", FieldKind::Vector3},
    {"Vector4", FieldKind::Vector4},    {"Quaternion", FieldKind::Quaternion}, {"Color", FieldKind::Color},
};

struct Components {
    FieldKind kind;
    std::vector<std::string_view> names;
};
const std::vector<Components> kComponents = {
    {FieldKind::Vector2, {"x", "y"}},
    {FieldKind::Vector3, {"x", "y", "z"}},
    {FieldKind::Vector4, {"x", "y", "z", "w"}},
    {FieldKind::Quaternion, {"x", "y", "z", "w"}},
    {FieldKind::Color, {"r", "g", "b", "a"}},
};

const std::vector<std::string_view>* ComponentNames(FieldKind kind) {
    for (const auto& c : kComponents)
        if (c.kind == kind) return &c.names;
    return nullptr;
}

const TypeInfo* FindRecord(std::string_view name) {
    const TypeInfo* t = Registry::Find(name);
    return t && t->isRecord() ? t : nullptr;
}

Shape ShapeFromName(std::string_view name) {
    Shape s;
    s.typeName = std::string(name);
    constexpr std::string_view kArray = "ArrayOf";
    if (name.substr(0, kArray.size()) == kArray && !FindRecord(name)) {
        s.kind = FieldKind::List;
        s.element = std::make_shared<Shape>(ShapeFromName(name.substr(kArray.size())));
        return s;
    }
    for (const auto& p : kPrimitives)
        if (p.name == name) {
            s.kind = p.kind;
            return s;
        }
    s.record = FindRecord(name);
    s.kind = s.record ? FieldKind::Record : FieldKind::Enum;  // enums are written by name
    return s;
}

Shape FieldShape(const FieldInfo& f) {
    Shape s;
    s.kind = f.kind;
    s.typeName = f.typeName;
    if (f.kind == FieldKind::Record) s.record = f.record ? f.record : FindRecord(f.typeName);
    if (f.kind == FieldKind::List) {
        if (f.elementKind == FieldKind::List) {
            s.element = std::make_shared<Shape>(ShapeFromName(f.elementTypeName));
        } else {
            Shape e;
            e.kind = f.elementKind;
            e.typeName = f.elementTypeName;
            if (e.kind == FieldKind::Record) e.record = f.record ? f.record : FindRecord(e.typeName);
            s.element = std::make_shared<Shape>(std::move(e));
        }
    }
    return s;
}

bool Writable(const Shape& s) {
    switch (s.kind) {
        case FieldKind::Reference: case FieldKind::Curve: case FieldKind::Event:
        case FieldKind::Rect: case FieldKind::Other:
            return false;
        case FieldKind::Record: return s.record != nullptr;
        case FieldKind::List: return s.element && Writable(*s.element);
        default: return true;
    }
}

std::string Capitalised(std::string name) {
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The element name of one list item.
std::string ItemName(const Shape& item) {
    if (item.kind == FieldKind::List) return "ArrayOf" + Capitalised(ItemName(*item.element));
    if (item.kind == FieldKind::Record) return item.record->name();
    return item.typeName;
}

// ---------------------------------------------------------------------------------------------
// Writing.

std::string Content(const Shape& s, const Json& j);

void Element(std::string& out, std::string_view name, const Shape& s, const Json& j) {
    if (j.is_null() || !Writable(s)) return;
    std::string content = Content(s, j);
    out += '<';
    out += name;
    if (content.empty()) {
        out += " />";
        return;
    }
    out += '>';
    out += content;
    out += "</";
    out += name;
    out += '>';
}

std::string Number(const Shape& s, const Json& j) {
    if (!j.is_number()) return {};
    if (!j.is_number_float()) return j.dump();
    if (s.typeName == "double") return xmlnum::FormatDouble(j.get<double>());
    return xmlnum::FormatFloat(static_cast<float>(j.get<double>()));
}

std::string RecordContent(const TypeInfo& type, const Json& j) {
    std::string out;
    if (!j.is_object()) return out;
    for (const FieldInfo* f : type.AllFields()) {
        auto it = j.find(f->name);
        if (it != j.end()) Element(out, f->name, FieldShape(*f), *it);
    }
    return out;
}

std::string Content(const Shape& s, const Json& j) {
    switch (s.kind) {
        case FieldKind::Bool: return j.is_boolean() ? (j.get<bool>() ? "true" : "false") : std::string();
        case FieldKind::Int:
        case FieldKind::Float: return Number(s, j);
        case FieldKind::String:
        case FieldKind::Enum: return j.is_string() ? EscapeText(j.get_ref<const std::string&>()) : j.dump();
        case FieldKind::Record: return RecordContent(*s.record, j);
        case FieldKind::List: {
            std::string out;
            if (!j.is_array()) return out;
            std::string item = ItemName(*s.element);
            for (const Json& e : j) Element(out, item, *s.element, e);
            return out;
        }
        default: break;
    }
    const auto* names = ComponentNames(s.kind);
    std::string out;
    if (!names || !j.is_array()) return out;
    Shape component{FieldKind::Float, "float", nullptr, nullptr};
    for (size_t i = 0; i < names->size() && i < j.size(); ++i) Element(out, (*names)[i], component, j[i]);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading.

struct Reader {
    std::string error;

    bool Fail(const std::string& path, std::string reason) {
        if (error.empty()) error = path + ": " + std::move(reason);
        return false;
    }

    // Converts one element to the JSON its field reads; discarded for values that are skipped.
    bool ToJson(const XmlElement& e, const Shape& s, const std::string& path, Json& out) {
        std::string text;
        switch (s.kind) {
            case FieldKind::String: out = e.innerText(); return true;
            case FieldKind::Bool: {
                auto b = xmlnum::ParseBool(text = e.innerText());
                if (!b) return Fail(path, "expected true or false, got \"" + text + "\"");
                out = *b;
                return true;
            }
            case FieldKind::Int: {
                auto i = xmlnum::ParseInteger(text = e.innerText());
                if (!i) return Fail(path, "expected an integer, got \"" + text + "\"");
                out = *i;
                return true;
            }
            case FieldKind::Float: {
                text = e.innerText();
                std::optional<double> d;
                if (s.typeName == "double") d = xmlnum::ParseDouble(text);
                else if (auto f = xmlnum::ParseFloat(text)) d = *f;
                if (!d) return Fail(path, "expected a number, got \"" + text + "\"");
                out = *d;
                return true;
            }
            case FieldKind::Enum: {
                text = e.innerText();
                if (auto i = xmlnum::ParseInteger(text)) out = *i;
                else out = text;
                return true;
            }
            case FieldKind::Record: return RecordJson(e, *s.record, path, out);
            case FieldKind::List: return ListJson(e, s, path, out);
            default: break;
        }
        return VectorJson(e, s, path, out);
    }

    bool VectorJson(const XmlElement& e, const Shape& s, const std::string& path, Json& out) {
        const auto* names = ComponentNames(s.kind);
        if (!names) {
            out = Json(Json::value_t::discarded);
            return true;
        }
        out = Json::object();
        for (const XmlElement& c : e.children()) {
            std::string name = c.name();
            for (auto n : *names) {
                if (n != name) continue;
                std::string text = c.innerText();
                auto f = xmlnum::ParseFloat(text);
                if (!f) return Fail(path + "/" + name, "expected a number, got \"" + text + "\"");
                out[name] = static_cast<double>(*f);
            }
        }
        return true;
    }

    bool ListJson(const XmlElement& e, const Shape& s, const std::string& path, Json& out) {
        out = Json::array();
        std::string item = ItemName(*s.element);
        for (const XmlElement& c : e.children()) {
            if (c.name() != item || c.Attribute("xsi:nil") == "true") continue;
            Json v;
            if (!ToJson(c, *s.element, path + "/" + item + "[" + std::to_string(out.size()) + "]", v)) return false;
            out.push_back(std::move(v));
        }
        return true;
    }

    bool RecordJson(const XmlElement& e, const TypeInfo& type, const std::string& path, Json& out) {
        out = Json::object();
        for (const XmlElement& c : e.children()) {
            const FieldInfo* f = type.FindField(c.name());
            if (!f) continue;
            Shape s = FieldShape(*f);
            if (!Writable(s)) continue;
            Json v;
            if (!ToJson(c, s, path + "/" + f->name, v)) return false;
            if (!v.is_discarded()) out[f->name] = std::move(v);
        }
        return true;
    }
};

bool SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Write(const TypeInfo& type, const void* record) {
    WriteContext ctx;
    std::string content;
    for (const FieldInfo* f : type.AllFields()) Element(content, f->name, FieldShape(*f), f->write(record, ctx));
    std::string out(kBom);
    out += kDeclaration;
    out += '<' + type.name() + std::string(kNamespaces);
    if (content.empty()) return out + " />";
    return out + '>' + content + "</" + type.name() + '>';
}

bool Read(const TypeInfo& type, void* record, std::string_view text, std::string* error) {
    std::string parseError;
    XmlOptions options;
    options.keepLineBreaks = true;
    auto doc = XmlDocument::Parse(text, &parseError, options);
    if (!doc) return SetError(error, parseError);
    XmlElement root = doc->root();
    if (root.name() != type.name())
        return SetError(error, "expected a <" + type.name() + "> document, found <" + root.name() + ">");
    Reader reader;
    Json fields;
    if (!reader.RecordJson(root, type, type.name(), fields)) return SetError(error, reader.error);
    ReadContext ctx(type.name());
    bool ok = ReadFields(type, record, fields, ctx);
    if (!ok || !ctx.errors().empty())
        return SetError(error, ctx.errors().empty() ? "invalid value" : ctx.errors().front().ToString());
    return true;
}

}  // namespace eng::RecordXml
