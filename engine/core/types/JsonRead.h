#pragma once
// Reading JSON that comes from outside (a book's files): parsing with a nesting cap, and typed reads
// that report a wrong type at its JSON pointer instead of throwing.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/types/TypeBuilder.h"

namespace eng {

// Deeper documents are refused: copying or walking a value nests one call per level.
inline constexpr size_t kMaxJsonDepth = 256;

// True when no array or object in `text` nests deeper than `maxDepth` (brackets inside strings
// do not count). Malformed text passes: the parser reports it.
bool JsonDepthWithin(std::string_view text, size_t maxDepth = kMaxJsonDepth);

// Parses a document read from a book. A discarded value on malformed or too deeply nested text,
// with the reason in `*error` when given: for a syntax error its place, the text near it and what
// the parser expected ("line 4, column 27: not valid JSON (...), near "...""). With `place`
// given, the place ("line 4, column 27"; "" for a text refused whole) goes there instead.
Json ParseBookJson(std::string_view text, std::string* error = nullptr, std::string* place = nullptr);

// Reads j[key] into `out` when present; a value of the wrong type is reported at "/key" as
// "expected ..." and leaves `out` as it was. False on a wrong type.
template <class T>
bool ReadKey(const Json& j, std::string_view key, T& out, ReadContext& ctx) {
    if (!j.is_object()) return true;
    auto it = j.find(key);
    if (it == j.end()) return true;
    PathScope scope(ctx, key);
    T v = out;
    if (!FieldTraits<T>::Read(v, *it, ctx)) return false;
    out = std::move(v);
    return true;
}

}  // namespace eng
