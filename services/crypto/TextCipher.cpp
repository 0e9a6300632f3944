/*
 * Forwards ciphering and hashing to the engine's crypto functions. The byte functions take a setup
 * that SetUp derives from the pass phrase, while the text functions take the phrase itself on each
 * call. Both ways of deciphering turn the engine's empty result into a CipherError carrying its
 * reason, so callers get either the plain data or an exception.
 */
#include "services/crypto/TextCipher.h"

namespace tomo::textcipher {

namespace cr = eng::crypto;

TextCipherSetup SetUp(std::string_view passPhrase) {
    cr::Block key = cr::KeyFromPassPhrase(passPhrase);
    return {key, key};
}

std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plainBytes, const TextCipherSetup& cipher) {
    return cr::AesEncrypt(plainBytes, cipher.key, cipher.iv);
}

std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& encryptedData, const TextCipherSetup& cipher) {
    std::string why;
    auto plain = cr::AesDecrypt(encryptedData, cipher.key, cipher.iv, &why);
    if (!plain) throw CipherError("cannot decipher: " + why);
    return *plain;
}

std::string EncryptText(std::string_view plainText, std::string_view key) { return cr::EncryptText(plainText, key); }

std::string DecryptText(std::string_view encryptedText, std::string_view key) {
    std::string why;
    auto plain = cr::DecryptText(encryptedText, key, &why);
    if (!plain) throw CipherError("cannot decipher: " + why);
    return *plain;
}

std::vector<uint8_t> Md5Bytes(std::string_view text) { return cr::Md5(cr::AsBytes(text)); }

std::string Md5Upper(std::string_view text) { return cr::Md5Hex(text, true); }

std::string Sha1Ascii(std::string_view text) {
    // Each character outside ASCII (one UTF-8 sequence) becomes one "?".
    std::string ascii;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ascii += static_cast<char>(c);
            continue;
        }
        ascii += '?';
        if (c >= 0xC0)
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
    }
    return cr::Sha1Hex(ascii);
}

}  // namespace tomo::textcipher
