#pragma once
// The text cipher shared with the maker's server (AES-128-CBC, PKCS #7, Base64, key and
// initialisation vector from the pass phrase) and the digests of the online services, as one set
// of functions behind the three helper classes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Crypto.h"

namespace tomo {

// A text that cannot be deciphered: not Base64, not whole blocks, or padding that does not
// check (another pass phrase). The message names the reason, never the text.
struct CipherError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A cipher set up from a pass phrase: the same 16 bytes are key and initialisation vector.
struct TextCipherSetup {
    eng::crypto::Block key{};
    eng::crypto::Block iv{};
};

namespace textcipher {

TextCipherSetup SetUp(std::string_view passPhrase);
std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plainBytes, const TextCipherSetup& cipher);
// Throws CipherError.
std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& encryptedData, const TextCipherSetup& cipher);
std::string EncryptText(std::string_view plainText, std::string_view key);
// Throws CipherError.
std::string DecryptText(std::string_view encryptedText, std::string_view key);

std::vector<uint8_t> Md5Bytes(std::string_view text);
std::string Md5Upper(std::string_view text);
// SHA-1 of the text's ASCII bytes (any other character counts as "?"), lower-case hex.
std::string Sha1Ascii(std::string_view text);

}  // namespace textcipher

// The three faces of the cipher (SecurityHelper, Crypto, AnalyticsHelper) derive from this, so
// each serves its own callers with the same functions.
struct TextCipherFunctions {
    static std::string Encrypt(std::string_view plainText, std::string_view key) {
        return textcipher::EncryptText(plainText, key);
    }
    // Throws CipherError.
    static std::string Decrypt(std::string_view encryptedText, std::string_view key) {
        return textcipher::DecryptText(encryptedText, key);
    }
    static std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plainBytes, const TextCipherSetup& cipher) {
        return textcipher::Encrypt(plainBytes, cipher);
    }
    static std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& encryptedData, const TextCipherSetup& cipher) {
        return textcipher::Decrypt(encryptedData, cipher);
    }
    static TextCipherSetup CipherFor(std::string_view passPhrase) { return textcipher::SetUp(passPhrase); }
    // The 16 MD5 bytes of the UTF-8 text.
    static std::vector<uint8_t> GetHash(std::string_view inputString) { return textcipher::Md5Bytes(inputString); }
};

}  // namespace tomo
