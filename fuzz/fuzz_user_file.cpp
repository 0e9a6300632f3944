// The user-information file: any content must read (or fail with a cipher error) without a crash,
// and what reads must make a request address.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "services/crypto/TextCipher.h"
#include "services/registration/UserInfoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    std::string content(reinterpret_cast<const char*>(data), size);
    try {
        auto lines = tomo::userinfofile::Parse(content, "ABCDEFGHIJKLMNOPQRS123456");
        tomo::UserInfo info = tomo::UserInfo::FromLines(lines);
        (void)tomo::userinfofile::Compose(info, "ABCDEFGHIJKLMNOPQRS123456");
    } catch (const tomo::CipherError&) {
    }
    // Plain lines as the decipherer would give them.
    std::vector<std::string> plain;
    for (size_t at = 0; at < content.size();) {
        size_t end = content.find('\n', at);
        if (end == std::string::npos) end = content.size();
        plain.push_back(content.substr(at, end - at));
        at = end + 1;
    }
    (void)tomo::UserInfo::FromLines(plain).PlainLines();
    return 0;
}
