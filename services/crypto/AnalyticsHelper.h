#pragma once
// The device identifier of the analytics records, with the shared cipher and digests.
#include "services/crypto/TextCipher.h"

namespace tomo {

class AnalyticsHelper : public TextCipherFunctions {
public:
    static std::string GetMD5String(std::string_view inputString) { return textcipher::Md5Upper(inputString); }
    // The device's stable identifier (the engine's stored one).
    static std::string GetUniqueDeviceID();
};

}  // namespace tomo
