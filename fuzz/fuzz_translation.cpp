// Translation files: any packed text and external copy must merge (or be reported) without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "shell/language/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    std::string input(reinterpret_cast<const char*>(data), size);
    // The first half is the packed file, the rest its external copy.
    std::string packed = input.substr(0, size / 2), external = input.substr(size / 2);
    tomo::LanguageFile file{"fuzz", false, {}};
    tomo::LanguageManager::Merge(file, &packed, external);
    for (auto& [id, message] : file.messages) (void)message.Find("PT");
    return 0;
}
