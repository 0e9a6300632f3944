#pragma once
// Records as XML through the type registry, in the saved-state text form:
//   - a UTF-8 byte order mark, the declaration <?xml version="1.0" encoding="utf-8"?>, then the
//     root element, all on one line without indentation;
//   - the root is named after the record's type and declares the xsi and xsd namespaces;
//   - one child per field, named after the field, in field order; an absent value (see
//     OptionalField.h) writes nothing, an empty text or list an empty element "<name />";
//   - vectors write x, y, z (w), colours r, g, b, a; list items are named after their type
//     ("string", "int", "float", "Vector3", the record's name, "ArrayOf" + the inner item name);
//   - texts are escaped as XmlText.h says ("<", ">" and "&" only); a text that XML 1.0 cannot
//     hold (not well-formed UTF-8, NUL or another C0 control than tab, LF and CR, U+FFFE, U+FFFF)
//     is written as Base64 of its bytes in an element marked xsi:type="xsd:base64Binary", so
//     that every text reads back byte for byte.
// Reading matches elements by name, ignores unknown ones and leaves missing fields at their
// defaults; the byte order mark is optional; line breaks are kept as written (CR included). A
// document with a character reference to NUL is refused, as that value cannot be read exactly.
// References, curves and events are not written.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/types/Type.h"

namespace eng::RecordXml {

std::string Write(const TypeInfo& type, const void* record);

// What one reading accepts beyond the element rules.
struct ReadLimits {
    // Items of all the lists of one document together: each item becomes a value of its own,
    // many times the bytes of its element, so the count bounds what a document can cost.
    size_t maxListItems = 1u << 18;
    bool finiteNumbers = false;  // true refuses "INF", "-INF" and "NaN"
};

// Reads into an existing record (normally a fresh default one). False with `error` set when the
// text is not XML, the root is not the type's name, a value does not fit its field, or the
// document is over a limit.
bool Read(const TypeInfo& type, void* record, std::string_view text, std::string* error = nullptr,
          const ReadLimits& limits = {});

template <class T>
std::string Write(const T& record) {
    return Write(TypeOf<T>(), &record);
}

template <class T>
std::optional<T> Read(std::string_view text, std::string* error = nullptr, const ReadLimits& limits = {}) {
    T record{};
    if (!Read(TypeOf<T>(), &record, text, error, limits)) return std::nullopt;
    return record;
}

}  // namespace eng::RecordXml
