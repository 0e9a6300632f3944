#pragma once
// Tokens and signatures of the analytics upload.
#include <string>

#include "services/crypto/Crypto.h"

namespace tomo {

class SignatureManager {
public:
    // The SHA-1 text of the input.
    static std::string generateToken(const std::string& input) { return Crypto::sha1(input); }
    // The text cipher of that SHA-1 text under keyToken.
    static std::string generateSignature(const std::string& input, const std::string& keyToken) {
        return Crypto::Encrypt(generateToken(input), keyToken);
    }
};

}  // namespace tomo
