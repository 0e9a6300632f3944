/*
 * Wraps OpenSSL's cipher and digest calls in functions that work on whole buffers. Text encryption
 * runs from pass phrase to key block, through RunCipher, to Base64, and DecryptText walks the same
 * path backwards, stopping at the first step that fails. Failures go through Fail, which fills the
 * optional error text. The digest functions share Digest, and their hexadecimal forms add ToHex.
 */
#include "engine/crypto/Crypto.h"

#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace eng::crypto {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Returns false so that a bool function can report and leave in one statement. Clearing OpenSSL's
// error queue, which is kept per thread, stops an old entry from being taken for the result of a
// later call.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    ERR_clear_error();
    return false;
}

// Runs AES-128-CBC over the whole buffer in one update and the final (padding) block.
bool RunCipher(bool encrypt, std::span<const uint8_t> in, const Block& key, const Block& iv, Bytes& out,
               std::string* error) {
    // The smart pointer frees the context on the early error returns too.
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return Fail(error, "cannot set up the cipher");
    // Padding adds 1 to 16 bytes, so 16 bytes of plain text become 32 of cipher text. Decryption
    // gives no more than it was fed, so the same room serves both directions.
    out.resize(in.size() + 16);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1)
        return Fail(error, "cipher failed");
    // The final block goes right behind what the update wrote. When decrypting, this is the step
    // that checks and removes the padding, so a wrong key usually shows up here and not earlier.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return Fail(error, encrypt ? "cipher failed" : "bad padding: wrong key or damaged data");
    // Cuts the spare room down to the bytes really produced, the sum of both steps.
    out.resize(static_cast<size_t>(written + last));
    return true;
}

Bytes Digest(const EVP_MD* md, std::span<const uint8_t> data) {
    // Sized for the largest digest OpenSSL has, then cut to the length it reports: 16 bytes for
    // MD5, 20 for SHA-1.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned size = 0;
    EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr);
    out.resize(size);
    return out;
}

}  // namespace

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string AsText(std::span<const uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Block KeyFromPassPhrase(std::string_view passPhrase) {
    Block key{};
    // The block starts as zeros, so "abc" gives 0x61, 0x62, 0x63 and thirteen zero bytes. Anything
    // past the sixteenth byte has no effect on the key.
    for (size_t i = 0; i < key.size() && i < passPhrase.size(); ++i) key[i] = static_cast<uint8_t>(passPhrase[i]);
    return key;
}

Bytes AesEncrypt(std::span<const uint8_t> plain, const Block& key, const Block& iv) {
    Bytes out;
    RunCipher(true, plain, key, iv, out, nullptr);
    return out;
}

std::optional<Bytes> AesDecrypt(std::span<const uint8_t> cipher, const Block& key, const Block& iv,
                                std::string* error) {
    // Empty input is refused as well: PKCS #7 adds at least one byte, so even an empty text
    // encrypts to one full block.
    if (cipher.empty() || cipher.size() % 16 != 0) {
        Fail(error, "cipher text of " + std::to_string(cipher.size()) + " bytes is not whole blocks");
        return std::nullopt;
    }
    Bytes out;
    if (!RunCipher(false, cipher, key, iv, out, error)) return std::nullopt;
    return out;
}

std::string EncryptText(std::string_view plainText, std::string_view passPhrase) {
    Block key = KeyFromPassPhrase(passPhrase);
    return Base64Encode(AesEncrypt(AsBytes(plainText), key, key));
}

std::optional<std::string> DecryptText(std::string_view base64, std::string_view passPhrase, std::string* error) {
    auto cipher = Base64Decode(base64);
    if (!cipher) {
        Fail(error, "not Base64 text");
        return std::nullopt;
    }
    Block key = KeyFromPassPhrase(passPhrase);
    // The key block doubles as the initialisation vector, which must match EncryptText or the
    // first block would come out wrong.
    auto plain = AesDecrypt(*cipher, key, key, error);
    if (!plain) return std::nullopt;
    return AsText(*plain);
}

Bytes Md5(std::span<const uint8_t> data) { return Digest(EVP_md5(), data); }
Bytes Sha1(std::span<const uint8_t> data) { return Digest(EVP_sha1(), data); }

std::string ToHex(std::span<const uint8_t> bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0xAF gives digits[10] and digits[15], "af".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Md5Hex(std::string_view text, bool upperCase) { return ToHex(Md5(AsBytes(text)), upperCase); }
std::string Sha1Hex(std::string_view text, bool upperCase) { return ToHex(Sha1(AsBytes(text)), upperCase); }

}  // namespace eng::crypto
