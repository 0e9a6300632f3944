#pragma once
// The text cipher and digests of the local analytics file and the upload token.
#include "services/crypto/TextCipher.h"

namespace tomo {

class Crypto : public TextCipherFunctions {
public:
    // The 16 MD5 bytes as 32 upper-case hexadecimal digits.
    static std::string GetMD5String(std::string_view inputString) { return textcipher::Md5Upper(inputString); }
    // SHA-1 of the ASCII bytes ("?" for other characters), 40 lower-case digits.
    static std::string sha1(std::string_view input) { return textcipher::Sha1Ascii(input); }
};

}  // namespace tomo
