// Replies of the sign-in relay: any body must be read as "NO", "YES:" or other, and a "YES:"
// payload must decipher or fail cleanly, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/crypto/SecurityHelper.h"
#include "services/signin/RelayReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    tomo::RelayReply reply = tomo::ReadRelayReply(body);
    if (reply.kind == tomo::RelayReply::Kind::Yes) {
        try {
            (void)tomo::ReadMicrosoftIdentity(tomo::SecurityHelper::Decrypt(reply.payload, "ABCDEFGHIJKLMNOPQRS123456"));
        } catch (const tomo::CipherError&) {
        }
    }
    (void)tomo::ReadMicrosoftIdentity(body);
    return 0;
}
