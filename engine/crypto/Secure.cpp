/*
 * Supplies random bytes and integers, SHA-256 digests and URL-safe Base64. RandomInt draws its
 * bits from RandomBytes, and the URL forms translate the alphabet and padding around the standard
 * Base64 functions, which do the real coding.
 */
#include "engine/crypto/Secure.h"

#include <cstdio>
#include <cstdlib>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace eng::crypto {

Bytes RandomBytes(size_t count) {
    Bytes out(count);
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        std::fputs("fatal: the cryptographic random generator failed\n", stderr);
        std::abort();
    }
    return out;
}

int64_t RandomInt(int64_t min, int64_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracting as unsigned stays defined even where the signed difference would overflow. For
    // min -5 and maxExclusive 5 it wraps round to 10.
    const uint64_t span = static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(min);
    // Draws above the largest multiple of span are redrawn, so every value is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    for (;;) {
        Bytes b = RandomBytes(8);
        uint64_t v = 0;
        for (uint8_t byte : b) v = (v << 8) | byte;
        // With a span of 10, limit ends in 610 and draws from there up are thrown away. An
        // accepted v with v % 10 = 7 and min -5 returns 2.
        if (v < limit) return static_cast<int64_t>(static_cast<uint64_t>(min) + v % span);
    }
}

Bytes Sha256(std::span<const uint8_t> data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned size = 0;
    EVP_Digest(data.data(), data.size(), out.data(), &size, EVP_sha256(), nullptr);
    out.resize(size);
    return out;
}

std::string Sha256Hex(std::string_view text, bool upperCase) { return ToHex(Sha256(AsBytes(text)), upperCase); }

std::string Base64UrlEncode(std::span<const uint8_t> data) {
    std::string text = Base64Encode(data);
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text;
}

std::optional<Bytes> Base64UrlDecode(std::string_view text) {
    // One character left over carries 6 bits, too few for a byte, so no padding could complete it.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string standard;
    standard.reserve(text.size() + 2);
    for (char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // Checked before translation, since afterwards a "+" given by the caller would look just
        // like a converted "-".
        if (!plain && c != '-' && c != '_') return std::nullopt;
        standard += c == '-' ? '+' : c == '_' ? '/' : c;
    }
    while (standard.size() % 4) standard += '=';
    return Base64Decode(standard);
}

}  // namespace eng::crypto
