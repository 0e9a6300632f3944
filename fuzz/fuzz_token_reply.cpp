// The provider's token and profile replies: any body gives a token, a profile or nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/signin/RelayReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    (void)tomo::ReadAccessToken(body);
    (void)tomo::ReadProfile(body);
    return 0;
}
