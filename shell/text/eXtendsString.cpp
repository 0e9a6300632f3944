/*
 * Independent text helpers without shared state: ordered replacement, an e-mail shape check, UTF-8
 * repair and reading a hexadecimal colour. The e-mail and UTF-8 loops shorten a view from the
 * front until nothing is left. Malformed input is answered with a value and not an exception:
 * false, replacement characters or opaque black.
 */
#include "shell/text/eXtendsString.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/text/Ascii.h"

namespace tomo {
namespace {

bool IsAsciiWord(unsigned char c) { return std::isalnum(c) || c == '_'; }

// Non-ASCII bytes count as word characters, so accented letters are accepted.
bool IsWordOrHyphen(unsigned char c) { return IsAsciiWord(c) || c == '-' || c >= 0x80; }

// Bytes reach the predicate as unsigned char, which isalnum needs and the 0x80 test relies on. An
// empty text passes, so callers check for emptiness themselves.
bool AllOf(std::string_view text, bool (*pred)(unsigned char)) {
    return std::all_of(text.begin(), text.end(), [pred](char c) { return pred(static_cast<unsigned char>(c)); });
}

bool IsLocalChar(unsigned char c) { return IsWordOrHyphen(c) || c == '.'; }

// Cuts the first label off rest: "mail.example.com" gives "mail" and leaves "example.com". Both
// "com" and "com." leave rest empty, a difference the caller has to look for.
std::string_view NextLabel(std::string_view& rest) {
    size_t dot = rest.find('.');
    std::string_view label = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    return label;
}

// Length of the well-formed UTF-8 sequence at the start of text, 0 when it is not one.
size_t SequenceLength(std::string_view text) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a length check, so the text must not be empty; ToUTF8 calls this only while
    // bytes remain.
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    // The first byte fixes the length. Bytes 0x80 to 0xC1 and from 0xF5 up cannot start a sequence
    // and give 0.
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || text.size() < n) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points above U+10FFFF.
    if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F) || (c == 0xF0 && b(1) < 0x90) ||
        (c == 0xF4 && b(1) > 0x8F))
        return 0;
    return n;
}

// Two digits as a number: "ff" gives 15 * 16 + 15 = 255. It knows lower case only and does not
// check the length, so the caller lowers the text and makes sure both characters exist.
std::optional<int> HexPair(std::string_view text, size_t at) {
    int value = 0;
    for (size_t i = at; i < at + 2; ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::string eXtendsString::Replace(std::string_view value, const ReplaceList& replaceList) {
    std::string text(value);
    // A later pair also sees what an earlier one put in: with a to b and then b to c, "a" ends as
    // "c".
    for (const auto& [key, replacement] : replaceList) {
        if (key.empty()) continue;
        std::string out;
        size_t from = 0;
        // The search goes on behind the match in the old text, so a replacement that contains its
        // own key is not replaced again and the loop ends.
        for (size_t at; (at = text.find(key, from)) != std::string::npos; from = at + key.size())
            out.append(text, from, at - from).append(replacement);
        out.append(text, from);
        text = std::move(out);
    }
    return text;
}

bool eXtendsString::IsValidEmailAddress(std::string_view email) {
    // The first '@' splits the address. A second one lands in a label and fails the character test
    // there.
    size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    if (!AllOf(email.substr(0, at), IsLocalChar)) return false;
    // The domain: at least two dot-separated labels, none empty, the last of 2 to 4 characters.
    std::string_view rest = email.substr(at + 1);
    size_t labels = 0;
    std::string_view label;
    do {
        label = NextLabel(rest);
        // Refuses "a@", "a@.com" and "a@b..com", each of which yields an empty label.
        if (label.empty() || !AllOf(label, IsWordOrHyphen)) return false;
        ++labels;
    } while (!rest.empty());
    // A final dot leaves rest empty just as the end of the address does, so the loop cannot notice
    // it.
    if (email.back() == '.') return false;
    return labels >= 2 && label.size() >= 2 && label.size() <= 4;
}

std::string eXtendsString::ToUTF8(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    while (!value.empty()) {
        size_t n = SequenceLength(value);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so what follows a broken sequence survives: the bytes E2
            // 41 give U+FFFD and then "A".
            n = 1;
        } else {
            out.append(value.substr(0, n));
        }
        value.remove_prefix(n);
    }
    return out;
}

eng::Color eXtendsString::ToColor(std::string_view hex) {
    std::string text = eng::strings::AsciiLower(hex);
    std::erase(text, '#');
    // The colour parts start unset, so a text that is too short fails the check below. Alpha
    // starts at 255, so six digits give an opaque colour.
    std::optional<int> r, g, b, a = 255;
    if (text.size() >= 6) {
        r = HexPair(text, 0), g = HexPair(text, 2), b = HexPair(text, 4);
        if (text.size() == 8) a = HexPair(text, 6);
    }
    if (!r || !g || !b || !a) {
        eng::Log::Warning("Could not read the colour \"" + std::string(hex) +
                          "\": expected 6 or 8 hexadecimal digits");
        return eng::Color{0, 0, 0, 1};
    }
    // "#FF8000" gives 255, 128 and 0, that is 1, about 0.502 and 0, with alpha 1.
    return eng::Color{*r / 255.0f, *g / 255.0f, *b / 255.0f, *a / 255.0f};
}

}  // namespace tomo
