/*
 * Checks whether a text can stand in XML and escapes it for element content or attribute values.
 * Holds decodes code point by code point and stops at the first bad one. The append functions
 * share one byte-wise loop and differ only in their table; they do not check the text, so callers
 * need Holds first.
 */
#include "engine/xml/XmlText.h"

#include <cstdint>

namespace eng::xmltext {
namespace {

// The code point of the well-formed UTF-8 sequence at text[i] (advancing i past it), or -1.
// Overlong forms, surrogates and values above U+10FFFF are not well-formed.
int32_t NextCodePoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    if (lead < 0x80) return text[i++];
    struct Form {
        uint8_t mask, bits;
        size_t length;
        int32_t min;
    };
    // Columns are mask, expected lead bits, length and smallest value allowed. C3 A9 gives (3 <<
    // 6) | 0x29 = 0xE9; C0 80 gives 0, below 0x80, and is refused as overlong.
    static constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    for (const Form& f : kForms) {
        if ((lead & f.mask) != f.bits) continue;
        if (text.size() - i < f.length) return -1;
        int32_t c = lead & ~f.mask & 0xFF;
        for (size_t k = 1; k < f.length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return -1;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (c < f.min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
        i += f.length;
        return c;
    }
    return -1;
}

// The decoder's -1 is below 0x20 and so is refused here too.
bool IsXmlChar(int32_t c) {
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

struct Replacement {
    char c;
    std::string_view text;
};
constexpr Replacement kTextReplacements[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}};
constexpr Replacement kAttributeReplacements[] = {{'&', "&amp;"}, {'<', "&lt;"},   {'>', "&gt;"},  {'"', "&quot;"},
                                                  {'\'', "&apos;"}, {'\t', "&#x9;"}, {'\n', "&#xA;"}, {'\r', "&#xD;"}};

// Going byte by byte cannot split a character, since bytes of multi-byte UTF-8 sequences are all
// 0x80 or above.
template <size_t N>
void Append(std::string& out, std::string_view text, const Replacement (&replacements)[N]) {
    out.reserve(out.size() + text.size());
    for (char c : text) {
        const Replacement* r = nullptr;
        for (const Replacement& candidate : replacements)
            if (candidate.c == c) r = &candidate;
        if (r) out += r->text;
        else out += c;
    }
}

}  // namespace

bool Holds(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (!IsXmlChar(NextCodePoint(text, i))) return false;
    return true;
}

void AppendText(std::string& out, std::string_view text) { Append(out, text, kTextReplacements); }

void AppendAttribute(std::string& out, std::string_view value) { Append(out, value, kAttributeReplacements); }

}  // namespace eng::xmltext
