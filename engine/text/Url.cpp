/*
 * Turns URL text into plain text and back byte by byte, where decoding stops at the first broken
 * escape and checks the result as a whole at the end.
 */
#include "engine/text/Url.h"

#include "engine/text/Utf8.h"

namespace eng::url {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text, std::string* why) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape cut off by the end of the text counts as a bad digit, so "%4" fails, while
        // "%41" gives 4 * 16 + 1 = 65, 'A'.
        int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            if (why) *why = "bad escape at byte " + std::to_string(i);
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked on the whole output because one character may span several escapes, as in "%C3%A9".
    if (!utf8::IsValid(out)) {
        if (why) *why = "not UTF-8 after decoding";
        return std::nullopt;
    }
    return out;
}

std::string PercentEncode(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 can't give a negative index into `digits`.
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace eng::url
