#pragma once
// Random numbers for secrets (OpenSSL's generator, seeded by the system), SHA-256 and the
// URL-safe Base64 alphabet (RFC 4648 section 5, no padding) that OAuth's PKCE uses.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"

namespace eng::crypto {

// `count` bytes from the cryptographic generator. Aborts the program when the generator cannot
// give them: a secret must never come from a weaker source.
Bytes RandomBytes(size_t count);
// A uniform integer in [min, maxExclusive) without modulo bias; min when the range is empty.
int64_t RandomInt(int64_t min, int64_t maxExclusive);

Bytes Sha256(std::span<const uint8_t> data);
std::string Sha256Hex(std::string_view text, bool upperCase = false);

// "-" and "_" in place of "+" and "/", no "=" padding. Decoding refuses padding, white space and
// the standard alphabet's "+" and "/".
std::string Base64UrlEncode(std::span<const uint8_t> data);
std::optional<Bytes> Base64UrlDecode(std::string_view text);

}  // namespace eng::crypto
