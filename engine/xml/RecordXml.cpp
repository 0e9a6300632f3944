/*
 * Converts a registered record to XML text and back, with JSON as the middle form in both
 * directions. On writing, a field's writer gives a Json value, and Element and Content turn it
 * into markup by a Shape taken from the field's description. On reading, DocumentFields parses the
 * text, Reader turns the elements into one Json object by the same Shapes, and ReadFields then
 * fills the record from it. Both directions share FieldShape, ItemName and Writable, so a change
 * to one of these alters what is written and what is recognised alike.
 */
#include "engine/xml/RecordXml.h"

#include <cmath>
#include <memory>
#include <span>

#include "engine/core/types/TypeBuilder.h"
#include "engine/crypto/Crypto.h"
#include "engine/xml/Xml.h"
#include "engine/xml/XmlNumber.h"
#include "engine/xml/XmlText.h"

namespace eng::RecordXml {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
struct Attribute {
    std::string_view name, value;
};
constexpr Attribute kNamespaces[] = {{"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
                                     {"xmlns:xsd", "http://www.w3.org/2001/XMLSchema"}};
// Marks a text written as Base64 of its bytes (one XML 1.0 cannot hold as it is).
constexpr Attribute kBase64Type = {"xsi:type", "xsd:base64Binary"};

// The shape of a value: enough to name its elements and convert its text.
struct Shape {
    FieldKind kind = FieldKind::Other;
    // Names the list items, and tells "double" from "float", which share the kind Float but differ
    // in formatting and parsing.
    std::string typeName;
    // Set for records; null for a Record shape means the type is not registered, and Writable then
    // rejects it.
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
// Content pairs these names with a JSON array by position, so their order here decides which
// number becomes x and which y.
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

// A registered type that is not a record counts as not found, so callers may treat the result as a
// record's description.
const TypeInfo* FindRecord(std::string_view name) {
    const TypeInfo* t = Registry::Find(name);
    return t && t->isRecord() ? t : nullptr;
}

// Works out a shape from a type name alone, as a list of lists needs. Each call strips one
// "ArrayOf" and recurses on the rest: "ArrayOfVector3" gives a List whose element is a Vector3. A
// registered record whose own name starts with "ArrayOf" is taken as that record, not as a list.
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
    // A name that is neither a primitive nor a registered record ends as an Enum, so its values
    // take the text path and no error is raised here.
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
        // The field describes one level of elements only; when those are lists themselves, the
        // deeper levels have to come from the element's type name.
        if (f.elementKind == FieldKind::List) {
            s.element = std::make_shared<Shape>(ShapeFromName(f.elementTypeName));
        } else {
            Shape e;
            e.kind = f.elementKind;
            e.typeName = f.elementTypeName;
            // For a list of records the field's record pointer describes the elements; the
            // registry is asked only when it is null.
            if (e.kind == FieldKind::Record) e.record = f.record ? f.record : FindRecord(e.typeName);
            s.element = std::make_shared<Shape>(std::move(e));
        }
    }
    return s;
}

// Guards the dereferences further on: a shape that passes has a record description if it is a
// Record, and an element shape if it is a List, checked down through nested lists. Element and
// RecordJson ask this before they use a shape.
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

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Capitalised(std::string name) {
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The element name of one list item.
std::string ItemName(const Shape& item) {
    // Each inner list adds a prefix: items that are lists of int are named "ArrayOfInt", and one
    // level deeper "ArrayOfArrayOfInt". ListJson looks for the same name when reading.
    if (item.kind == FieldKind::List) return "ArrayOf" + Capitalised(ItemName(*item.element));
    if (item.kind == FieldKind::Record) return item.record->name();
    return item.typeName;
}

// ---------------------------------------------------------------------------------------------
// Writing.

std::string Content(const Shape& s, const Json& j);

void AppendAttribute(std::string& out, const Attribute& a) {
    out += ' ';
    out += a.name;
    out += "=\"";
    xmltext::AppendAttribute(out, a.value);
    out += '"';
}

// The content must be finished markup, already escaped, since it is copied as it stands. Empty
// content gives the short form "<name />".
void AppendElement(std::string& out, std::string_view name, std::span<const Attribute> attributes,
                   std::string_view content) {
    out += '<';
    out += name;
    for (const Attribute& a : attributes) AppendAttribute(out, a);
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

// A text XML 1.0 cannot hold is written as Base64 of its bytes, so that it reads back exactly.
bool TextElement(std::string& out, std::string_view name, const Shape& s, const Json& j) {
    // A true result means the element has been appended and the caller must not write it again. An
    // enum held as a number is no string and goes on to Content.
    if ((s.kind != FieldKind::String && s.kind != FieldKind::Enum) || !j.is_string()) return false;
    const std::string& text = j.get_ref<const std::string&>();
    if (xmltext::Holds(text)) return false;
    AppendElement(out, name, std::span(&kBase64Type, 1), crypto::Base64Encode(crypto::AsBytes(text)));
    return true;
}

void Element(std::string& out, std::string_view name, const Shape& s, const Json& j) {
    // The order matters: Writable has to pass before Content, which dereferences the record or
    // element of the shape. Null writes nothing, while empty content still writes an empty
    // element.
    if (j.is_null() || !Writable(s) || TextElement(out, name, s, j)) return;
    AppendElement(out, name, {}, Content(s, j));
}

std::string Number(const Shape& s, const Json& j) {
    if (!j.is_number()) return {};
    // A whole number stored as a JSON integer is written by its digits even for a Float field.
    if (!j.is_number_float()) return j.dump();
    if (s.typeName == "double") return xmlnum::FormatDouble(j.get<double>());
    // JSON holds floats widened to double; narrowing gives back the same float, so the formatter
    // does not see the widened digits.
    return xmlnum::FormatFloat(static_cast<float>(j.get<double>()));
}

// Walks the type's fields rather than the JSON's keys, so elements come in field order and a key
// without a field is dropped.
std::string RecordContent(const TypeInfo& type, const Json& j) {
    std::string out;
    if (!j.is_object()) return out;
    for (const FieldInfo* f : type.AllFields()) {
        auto it = j.find(f->name);
        if (it != j.end()) Element(out, f->name, FieldShape(*f), *it);
    }
    return out;
}

// Gives the escaped markup inside an element and recurses through Element for records, lists and
// vectors. A value whose JSON type does not fit a Bool, number, record, list or vector gives empty
// content, not an error.
std::string Content(const Shape& s, const Json& j) {
    switch (s.kind) {
        case FieldKind::Bool: return j.is_boolean() ? (j.get<bool>() ? "true" : "false") : std::string();
        case FieldKind::Int:
        case FieldKind::Float: return Number(s, j);
        case FieldKind::String:
        // An enum value without a name may come as a number, say 2; it is written as "2", and the
        // reader turns such text back into a number.
        case FieldKind::Enum: return j.is_string() ? xmltext::Text(j.get_ref<const std::string&>()) : j.dump();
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
    // Components go out as floats: [1, 2, 3] for a Vector3 fills x, y and z, and a shorter array
    // writes only the components it has.
    Shape component{FieldKind::Float, "float", nullptr, nullptr};
    for (size_t i = 0; i < names->size() && i < j.size(); ++i) Element(out, (*names)[i], component, j[i]);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading.

struct Reader {
    explicit Reader(const ReadLimits& limits) : limits(limits) {}

    // Held by reference, so the limits must outlive the reader.
    const ReadLimits& limits;
    std::string error;
    size_t items = 0;  // list items read so far

    // Keeps the first failure only and returns false, so that callers can return its result
    // directly. The path leads from the root, as in "Store/names/string[2]: ...".
    bool Fail(const std::string& path, std::string reason) {
        if (error.empty()) error = path + ": " + std::move(reason);
        return false;
    }

    bool Finite(double v, const std::string& path) {
        // Fail returns false, so the last operand both records the error and gives the result.
        return !limits.finiteNumbers || std::isfinite(v) || Fail(path, "not a finite number");
    }

    // The text of a String or Enum element, decoding one written as Base64.
    bool Text(const XmlElement& e, const std::string& path, std::string& out) {
        out = e.innerText();
        // Compares the literal attribute name and value, prefixes included; a type mark spelled
        // otherwise leaves the text undecoded.
        if (e.Attribute(kBase64Type.name) != kBase64Type.value) return true;
        auto bytes = crypto::Base64Decode(out);
        if (!bytes) return Fail(path, "expected Base64 text");
        out.assign(bytes->begin(), bytes->end());
        return true;
    }

    // Converts one element to the JSON its field reads; discarded for values that are skipped.
    bool ToJson(const XmlElement& e, const Shape& s, const std::string& path, Json& out) {
        // False stops the whole reading with the error set. Shapes must have passed Writable, as
        // the record and element are dereferenced unchecked.
        std::string text;
        switch (s.kind) {
            case FieldKind::String:
                if (!Text(e, path, text)) return false;
                out = std::move(text);
                return true;
            case FieldKind::Bool: {
                // Assigned within the call so that the message below can quote the text.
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
                // Text for a float is parsed as a float and then widened, so the JSON holds
                // exactly that float; only a "double" keeps the further digits.
                if (s.typeName == "double") d = xmlnum::ParseDouble(text);
                else if (auto f = xmlnum::ParseFloat(text)) d = *f;
                if (!d) return Fail(path, "expected a number, got \"" + text + "\"");
                if (!Finite(*d, path)) return false;
                out = *d;
                return true;
            }
            case FieldKind::Enum: {
                if (!Text(e, path, text)) return false;
                // Text that parses as an integer becomes a JSON number; other text is passed on as
                // a name for the field's reader to resolve.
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
        // Keyed by name, unlike the array used for writing, so the components may come in any
        // order. A missing one is left out of the object, and of a repeated one the last counts.
        out = Json::object();
        for (const XmlElement& c : e.children()) {
            std::string name = c.name();
            for (auto n : *names) {
                if (n != name) continue;
                std::string text = c.innerText();
                auto f = xmlnum::ParseFloat(text);
                if (!f) return Fail(path + "/" + name, "expected a number, got \"" + text + "\"");
                if (!Finite(*f, path + "/" + name)) return false;
                out[name] = static_cast<double>(*f);
            }
        }
        return true;
    }

    bool ListJson(const XmlElement& e, const Shape& s, const std::string& path, Json& out) {
        out = Json::array();
        std::string item = ItemName(*s.element);
        for (const XmlElement& c : e.children()) {
            // A nil item is dropped, not kept as a gap: for "a", nil, "b" the list has two items
            // and "b" sits at index 1.
            if (c.name() != item || c.Attribute("xsi:nil") == "true") continue;
            // Counted before the item is converted, and across nested lists: three inner lists of
            // four items make 15. A document with exactly the limit passes; the next item fails.
            if (++items > limits.maxListItems)
                return Fail(path, "more than " + std::to_string(limits.maxListItems) + " list items in one document");
            Json v;
            // The index is the number of items accepted so far, counted from 0.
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
            // A discarded value leaves the field out, so ReadFields sees it as missing. When an
            // element is repeated, the later one replaces the earlier.
            if (!v.is_discarded()) out[f->name] = std::move(v);
        }
        return true;
    }
};

// True when the text holds a character reference to NUL ("&#0;", "&#x0000;", or one that wraps
// round to 0 in the parser's 32 bits): the parser would cut the value there without a word.
bool HasNulReference(std::string_view text) {
    // Scans the raw text, so a match inside a comment or CDATA section counts too. A literal
    // "&#0;" in a field does not match, because Write escapes its ampersand.
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        size_t i = at + 2;
        bool hex = i < text.size() && text[i] == 'x';
        if (hex) ++i;
        uint32_t value = 0;
        size_t digits = 0;
        for (; i < text.size(); ++i, ++digits) {
            char c = text[i];
            int d = c >= '0' && c <= '9' ? c - '0' : -1;
            if (hex && d < 0 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')) d = (c | 0x20) - 'a' + 10;
            if (d < 0) break;
            // Unsigned arithmetic wraps by definition: "&#4294967296;" is 2^32 and ends here as 0,
            // as does "&#x100000000;".
            value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        // Without digits or the closing semicolon it is not a character reference and is passed
        // over.
        if (digits > 0 && i < text.size() && text[i] == ';' && value == 0) return true;
    }
    return false;
}

bool SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

std::string Write(const TypeInfo& type, const void* record) {
    WriteContext ctx;
    std::string content;
    // The content is built first because AppendElement chooses between the short and the full form
    // by whether it is empty.
    for (const FieldInfo* f : type.AllFields()) Element(content, f->name, FieldShape(*f), f->write(record, ctx));
    std::string out(kBom);
    out += kDeclaration;
    AppendElement(out, type.name(), kNamespaces, content);
    return out;
}

namespace {

// The fields of the document's root as JSON; the parsed document is gone when this returns, so
// it never stands beside the record read from it.
bool DocumentFields(const TypeInfo& type, std::string_view text, const ReadLimits& limits, Json& fields,
                    std::string* error) {
    // Must come before parsing, since afterwards a cut value looks like an ordinary one.
    if (HasNulReference(text)) return SetError(error, "a character reference to NUL cannot be read exactly");
    std::string parseError;
    XmlOptions options;
    // Otherwise the parser would turn CR LF into LF and texts would not read back as written.
    options.keepLineBreaks = true;
    auto doc = XmlDocument::Parse(text, &parseError, options);
    if (!doc) return SetError(error, parseError);
    XmlElement root = doc->root();
    if (root.name() != type.name())
        return SetError(error, "expected a <" + type.name() + "> document, found <" + root.name() + ">");
    Reader reader(limits);
    if (!reader.RecordJson(root, type, type.name(), fields)) return SetError(error, reader.error);
    return true;
}

}  // namespace

// Until DocumentFields has succeeded the record is untouched. ReadFields then works on the record
// itself, so after a failure there its old contents cannot be relied on.
bool Read(const TypeInfo& type, void* record, std::string_view text, std::string* error, const ReadLimits& limits) {
    Json fields;
    if (!DocumentFields(type, text, limits, fields, error)) return false;
    ReadContext ctx(type.name());
    bool ok = ReadFields(type, record, fields, ctx);
    // Errors gathered in the context fail the reading even when ReadFields returns true; the first
    // of them is reported.
    if (!ok || !ctx.errors().empty())
        return SetError(error, ctx.errors().empty() ? "invalid value" : ctx.errors().front().ToString());
    return true;
}

}  // namespace eng::RecordXml
