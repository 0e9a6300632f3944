/*
 * Decodes UTF-8 into code points, works on those and encodes them again. Decode swaps whatever
 * utf8proc rejects for U+FFFD, so the steps after it see only valid text. Normalisation goes
 * through Map, which hands repaired bytes to utf8proc, and RemoveAccents filters between two
 * normalisations. IsValid runs the same kind of loop but stops at the first bad byte instead of
 * replacing it.
 */
#include "engine/text/Utf8.h"

#include <cstdlib>
#include <vector>

#include <utf8proc.h>

namespace eng::utf8 {
namespace {

// Decodes to code points, replacing invalid sequences.
std::vector<utf8proc_int32_t> Decode(std::string_view text) {
    std::vector<utf8proc_int32_t> out;
    auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t c;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
        // Only one byte is replaced before decoding resumes, so a cut-off character such as the
        // bytes E2 82 gives two U+FFFD.
        if (n <= 0) {
            c = 0xFFFD;
            n = 1;
        }
        out.push_back(c);
        p += n;
        left -= n;
    }
    return out;
}

void Append(std::string& out, utf8proc_int32_t c) {
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t n = utf8proc_encode_char(c, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

// Maps one code point to exactly one, so a case change that needs several letters can't be
// expressed here.
template <class Map>
std::string MapChars(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (auto c : Decode(text)) Append(out, map(c));
    return out;
}

std::string Encode(const std::vector<utf8proc_int32_t>& cps) {
    std::string out;
    for (auto c : cps) Append(out, c);
    return out;
}

std::string Map(std::string_view text, utf8proc_option_t options) {
    // utf8proc_map fails on invalid UTF-8, so the text is repaired first. The repaired copy is
    // also the result if the call fails.
    std::string valid = Encode(Decode(text));
    utf8proc_uint8_t* result = nullptr;
    utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()),
                                      static_cast<utf8proc_ssize_t>(valid.size()), &result, options);
    if (n < 0) return valid;
    std::string out(reinterpret_cast<const char*>(result), static_cast<size_t>(n));
    // utf8proc allocates the result with malloc, so the caller has to free it.
    std::free(result);
    return out;
}

}  // namespace

bool IsValid(std::string_view text) {
    auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t c;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

size_t Length(std::string_view text) { return Decode(text).size(); }
std::string ToUpper(std::string_view text) { return MapChars(text, utf8proc_toupper); }
std::string ToLower(std::string_view text) { return MapChars(text, utf8proc_tolower); }

std::string Normalize(std::string_view text, Form form) {
    switch (form) {
        case Form::NFC: return Map(text, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
        case Form::NFD: return Map(text, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
        case Form::NFKC:
            return Map(text, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT));
        case Form::NFKD:
            return Map(text, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT));
    }
    return std::string(text);
}

std::string RemoveAccents(std::string_view text) {
    std::string out;
    for (auto c : Decode(Normalize(text, Form::NFD))) {
        // NFD has split "ã" into "a" and a combining mark of category Mn, which is dropped here. A
        // letter without a decomposition, such as "ø", stays.
        auto cat = utf8proc_category(c);
        if (cat != UTF8PROC_CATEGORY_MN) Append(out, c);
    }
    // Joins again what NFD split but the filter kept, such as Hangul syllables.
    return Normalize(out, Form::NFC);
}

std::string Left(std::string_view text, size_t count) {
    auto cps = Decode(text);
    // Counts code points, so the cut may part a letter from the combining mark after it.
    if (cps.size() > count) cps.resize(count);
    return Encode(cps);
}

}  // namespace eng::utf8
