/*
 * Converts between bytes and standard Base64 text. Encoding packs three bytes into a 24-bit number
 * and cuts it into four 6-bit indices; decoding reverses this after stripping white space and
 * counting the padding. The decoder is strict, so text of a wrong length, with a foreign character
 * or with stray bits in its last group gives nullopt.
 */
#include "engine/crypto/Crypto.h"

namespace eng::crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64Encode(std::span<const uint8_t> data) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        // Missing bytes of a short last group stay zero in n and their characters become "=". The
        // single byte 0x4D gives n = 0x4D0000, indices 19 and 16, and so "TQ==".
        uint32_t n = uint32_t(data[i]) << 16;
        size_t left = data.size() - i;
        if (left > 1) n |= uint32_t(data[i + 1]) << 8;
        if (left > 2) n |= data[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += left > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) clean += c;
    // Checked after the white space is gone, so line breaks in the text do not count towards the
    // length.
    if (clean.size() % 4 != 0) return std::nullopt;
    // At most two "=" count as padding; one more, or one in the middle, reaches Sextet below and
    // is refused.
    size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    uint32_t n = 0;
    for (size_t i = 0; i < clean.size() - padding; ++i) {
        int v = Sextet(clean[i]);
        if (v < 0) return std::nullopt;
        n = (n << 6) | uint32_t(v);
        if (i % 4 == 3) {
            out.push_back(uint8_t(n >> 16));
            out.push_back(uint8_t(n >> 8));
            out.push_back(uint8_t(n));
            n = 0;
        }
    }
    // The last group: 2 or 3 characters before the padding; unused bits must be zero.
    size_t tail = (clean.size() - padding) % 4;
    if (tail == 1) return std::nullopt;
    // Two characters hold 12 bits, 8 of them data. "TQ" gives n = 19 * 64 + 16 = 0x4D0: the low
    // four bits are zero and n >> 4 is 0x4D.
    if (tail == 2) {
        if (n & 0xF) return std::nullopt;
        out.push_back(uint8_t(n >> 4));
    } else if (tail == 3) {
        // Three characters hold 18 bits: two bytes and two spare bits.
        if (n & 0x3) return std::nullopt;
        out.push_back(uint8_t(n >> 10));
        out.push_back(uint8_t(n >> 2));
    }
    return out;
}

}  // namespace eng::crypto
