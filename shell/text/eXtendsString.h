#pragma once
// String helpers shared by the whole system: colours from hexadecimal text, the e-mail address
// check, dictionary replacement and UTF-8 clean-up.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace tomo {

class eXtendsString {
public:
    // Pairs applied in their order, each on the result of the previous one.
    using ReplaceList = std::vector<std::pair<std::string, std::string>>;

    static bool IsNull(const std::optional<std::string>& value) { return !value.has_value(); }
    static bool IsEmpty(const std::optional<std::string>& value) { return !value || value->empty(); }

    // Every occurrence of each key replaced by its value, pair after pair. Empty keys are skipped.
    static std::string Replace(std::string_view value, const ReplaceList& replaceList);

    // Local part of word characters, '-' and '.', an '@', then one or more labels of word
    // characters and '-' each followed by a dot, and a last label of 2 to 4 such characters.
    // Word characters are ASCII letters, digits, '_' and any non-ASCII character.
    static bool IsValidEmailAddress(std::string_view email);

    // The text as valid UTF-8: well-formed sequences are kept, every invalid byte becomes U+FFFD.
    static std::string ToUTF8(std::string_view value);

    // "RRGGBB" or "RRGGBBAA", any number of '#' removed, either case. Unreadable text logs a
    // warning and gives opaque black.
    static eng::Color ToColor(std::string_view hex);
};

}  // namespace tomo
