#pragma once
// The text cipher and MD5 of the registration file, its upload and the sign-in relay.
#include "services/crypto/TextCipher.h"

namespace tomo {

class SecurityHelper : public TextCipherFunctions {
public:
};

}  // namespace tomo
