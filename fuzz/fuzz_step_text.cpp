// Step text files: any text must read into sections without a crash; every section has an id
// that is neither empty nor "index", and every section text is made of whole lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "panels/content/side/SideHtmlContentManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [id, body] : tomo::SideHtmlContentManager::ReadSections(text)) {
        if (id.empty() || id == "index" || id.find('\n') != std::string::npos) __builtin_trap();
        if (!body.empty() && body.back() != '\n') __builtin_trap();
        if (body.find('\r') != std::string::npos) __builtin_trap();
    }
    return 0;
}
