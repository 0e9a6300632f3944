#pragma once
// Ciphers, digests and Base64 over OpenSSL.
//
// The text cipher: AES-128 in cipher-block chaining with PKCS #7 padding, whose key and
// initialisation vector are both the first 16 UTF-8 bytes of a pass phrase (zero-padded when
// shorter). Each call sets up a fresh cipher, so equal texts give equal cipher texts.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::crypto {

using Bytes = std::vector<uint8_t>;
using Block = std::array<uint8_t, 16>;

std::span<const uint8_t> AsBytes(std::string_view text);
std::string AsText(std::span<const uint8_t> bytes);

// The 16-byte key (and initialisation vector) made from a pass phrase.
Block KeyFromPassPhrase(std::string_view passPhrase);

// AES-128-CBC with PKCS #7 padding over a whole buffer.
Bytes AesEncrypt(std::span<const uint8_t> plain, const Block& key, const Block& iv);
// Nullopt (with `error`) when the length is not whole blocks or the padding is not valid, as
// happens for data ciphered under another key.
std::optional<Bytes> AesDecrypt(std::span<const uint8_t> cipher, const Block& key, const Block& iv,
                                std::string* error = nullptr);

// The text cipher: Base64 of the cipher text of the text's UTF-8 bytes, and back.
std::string EncryptText(std::string_view plainText, std::string_view passPhrase);
std::optional<std::string> DecryptText(std::string_view base64, std::string_view passPhrase,
                                       std::string* error = nullptr);

// Digests as raw bytes, and as hexadecimal text (two digits per byte, no separators).
Bytes Md5(std::span<const uint8_t> data);
Bytes Sha1(std::span<const uint8_t> data);
std::string ToHex(std::span<const uint8_t> bytes, bool upperCase = false);
std::string Md5Hex(std::string_view text, bool upperCase = false);
std::string Sha1Hex(std::string_view text, bool upperCase = false);

// Standard alphabet with "=" padding. Decoding skips white space and refuses anything else
// that is not Base64, including bad padding.
std::string Base64Encode(std::span<const uint8_t> data);
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace eng::crypto
